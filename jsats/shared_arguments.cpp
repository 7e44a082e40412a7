// SPDX-License-Identifier: GPL-3.0-or-later
// The longitude and radius terms of one satellite that share their argument,
// and the two sums that hand the cosine from one to the other.
#include "jsats/shared_arguments.hpp"

#include <math.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace vantrel {
namespace {

// Saves cosine evaluations by pairing radius terms with longitude terms of the same argument. The
// pairing depends only on the series; then the longitude sum stores the cosines it marks, and the
// radius sum reads them back by index. The longitude sum must therefore run first, with the same
// pairing and cosine buffer. Comparing bits also tells 0.0 from -0.0.
bool sameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

bool readsSigma(const SeriesTerm& term) {
    for (std::size_t k = 0; k < term.factorCount; ++k) {
        const auto field = term.factors[k].argument;
        if (field == &ArgumentStore::Sigma1 || field == &ArgumentStore::Sigma2 ||
            field == &ArgumentStore::Sigma3 || field == &ArgumentStore::Sigma4) {
            return true;
        }
    }
    return false;
}

// Factor order counts, since it can change the rounding of the angle: for satellite IV, radius
// term 4 and longitude term 7 list G and PiJ in opposite order and are not paired.
bool sameArgument(const SeriesTerm& a, const SeriesTerm& b) {
    if (!sameBits(a.bracket, b.bracket) || !sameBits(a.phase, b.phase) ||
        a.factorCount != b.factorCount) {
        return false;
    }
    for (std::size_t k = 0; k < a.factorCount; ++k) {
        if (!sameBits(a.factors[k].multiplier, b.factors[k].multiplier) ||
            a.factors[k].argument != b.factors[k].argument) {
            return false;
        }
    }
    return true;
}

}  // namespace

SharedArguments sharedArguments(const SatelliteSeries& series) {
    if (series.longitude.size() > SharedArguments::largestSeries ||
        series.radius.size() > SharedArguments::largestSeries) {
        throw std::length_error("sharedArguments: a series longer than 64 terms");
    }
    SharedArguments shared;
    // -1 marks a radius term that computes its own cosine; 0 is a valid longitude index.
    shared.longitudeOf.fill(-1);
    for (std::size_t k = 0; k < series.radius.size(); ++k) {
        const SeriesTerm& radius = series.radius[k];
        // A term that reads a Sigma is left out, so its angle comes from the store as it stands
        // during the radius sum.
        if (radius.function != TermFunction::cosine || readsSigma(radius)) {
            continue;
        }
        for (std::size_t j = 0; j < series.longitude.size(); ++j) {
            const SeriesTerm& longitude = series.longitude[j];
            if (longitude.function == TermFunction::sine && sameArgument(longitude, radius)) {
                // For satellite IV, the radius term l3 - l4 (k = 2) gets j = 10.
                shared.longitudeOf[k] = static_cast<int>(j);
                shared.kept[j] = true;
                break;
            }
        }
    }
    return shared;
}

double sumSeriesKeepingCosines(std::span<const SeriesTerm> terms, const ArgumentStore& store,
                               const SharedArguments& shared, std::span<double> cosines) {
    double sum = 0.0;
    for (std::size_t j = 0; j < terms.size(); ++j) {
        const SeriesTerm& term = terms[j];
        const double angle = termArgument(term, store);
        double value = 0.0;
        // Kept terms are sines by construction, so the function needs no test; slots of other
        // terms stay unwritten.
        if (shared.kept[j]) {
            ::sincos(angle, &value, &cosines[j]);
        } else {
            value = term.function == TermFunction::sine ? std::sin(angle) : std::cos(angle);
        }
        sum += term.coefficient * value;
    }
    return sum;
}

double sumSeriesWithCosines(std::span<const SeriesTerm> terms, const ArgumentStore& store,
                            const SharedArguments& shared, std::span<const double> cosines) {
    double sum = 0.0;
    for (std::size_t k = 0; k < terms.size(); ++k) {
        const SeriesTerm& term = terms[k];
        const int from = shared.longitudeOf[k];
        double value = 0.0;
        // The stored cosine replaces both the angle and its evaluation.
        if (from >= 0) {
            value = cosines[static_cast<std::size_t>(from)];
        } else {
            const double angle = termArgument(term, store);
            value = term.function == TermFunction::sine ? std::sin(angle) : std::cos(angle);
        }
        sum += term.coefficient * value;
    }
    return sum;
}

}  // namespace vantrel
