// SPDX-License-Identifier: GPL-3.0-or-later
// The thresholds of the shipped term files, as data.
#include "tools/shipped_thresholds.hpp"

namespace vantrel {

// As printed by term_thresholds (searched for 0.4" and 0.8e-5 AU on daily
// samples, a margin inside the budget); each row's note gives the terms it
// keeps: longitude + latitude + radius.
// clang-format off
const std::array<CoordinateThresholds, TermStore::planetCount> shippedThresholds{{
    //  longitude (rad)  latitude (rad)  radius (AU)
    {   9.3e-08,         8.83e-08,       1.3e-06     },  // Mercury 127 + 75 + 17 terms
    {   1.9e-07,         2.1e-07,        2.3e-06     },  // Venus   62 + 26 + 10 terms
    {   1.5e-07,         4e-07,          5e-07       },  // Earth   89 + 4 + 28 terms
    {   1.065e-07,       1.9e-07,        6e-07       },  // Mars    221 + 51 + 72 terms
    {   1.095e-07,       2.3e-07,        5.3e-07     },  // Jupiter 210 + 51 + 132 terms
    {   1.33e-07,        2e-07,          3.9e-07     },  // Saturn  275 + 83 + 299 terms
    {   1.3e-07,         3.4e-07,        4.3e-07     },  // Uranus  238 + 48 + 365 terms
    {   2.45e-07,        6e-07,          5.7e-07     },  // Neptune 68 + 25 + 141 terms
}};
// clang-format on

SolarSystemSeries shippedSelection(const SolarSystemSeries& full) {
    SolarSystemSeries kept;
    for (std::size_t p = 0; p < kept.size(); ++p) {
        kept[p] = truncateSeries(full[p], shippedThresholds[p]);
    }
    return kept;
}

}  // namespace vantrel
