// SPDX-License-Identifier: GPL-3.0-or-later
// Truncation of the published series by the size a term reaches over the window.
#include "tools/truncation_rule.hpp"

#include <cmath>

namespace vantrel {

double termReach(const PlanetTerm& term, int power) {
    double reach = std::fabs(term.amplitude);
    for (int j = 0; j < power; ++j) {
        reach *= windowHalfWidth;
    }
    return reach;
}

PlanetSeries truncateSeries(const PlanetSeries& full, const CoordinateThresholds& thresholds) {
    PlanetSeries kept;
    for (int c = 1; c <= coordinateCount; ++c) {
        for (int j = 0; j < powerCount; ++j) {
            const int block = blockNumber(c, j);
            for (const PlanetTerm& term : full.blocks[block]) {
                if (termReach(term, j) >= thresholds.of(c)) {
                    kept.blocks[block].push_back(term);
                }
            }
        }
    }
    return kept;
}

}  // namespace vantrel
