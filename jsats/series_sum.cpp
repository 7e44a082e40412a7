// SPDX-License-Identifier: GPL-3.0-or-later
// The sum of a periodic series of the satellite theory over the argument store.
#include "jsats/series_term.hpp"

#include <cmath>

namespace vantrel {

double termArgument(const SeriesTerm& term, const ArgumentStore& store) {
    double angle = 0.0;
    for (std::size_t k = 0; k < term.factorCount; ++k) {
        const ArgumentFactor& factor = term.factors[k];
        angle += factor.multiplier * (store.*factor.argument);
    }
    return term.bracket * angle + term.phase;
}

double sumSeries(std::span<const SeriesTerm> terms, const ArgumentStore& store) {
    double sum = 0.0;
    for (const SeriesTerm& term : terms) {
        const double angle = termArgument(term, store);
        const double value =
            term.function == TermFunction::sine ? std::sin(angle) : std::cos(angle);
        sum += term.coefficient * value;
    }
    return sum;
}

}  // namespace vantrel
