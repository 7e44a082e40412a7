// SPDX-License-Identifier: GPL-3.0-or-later
// Differences between two computations of a position.
#include "tools/position_errors.hpp"

#include <cmath>

#include "ephem/angle_helpers.hpp"
#include "ephem/planet_position.hpp"

namespace vantrel {

// Measures how far apart two computed positions are, with angles in arcseconds and distances as
// plain absolute differences. The angle gap feeds the gap of one position, which is in turn taken
// for the Earth, Jupiter and Jupiter as seen from the Earth.
double angleGapArcsec(double a, double b) {
    double gap = std::fmod(std::fabs(a - b), twoPi);
    // Takes the short way round: 359 and 1 degrees give 358, then 2.
    if (gap > pi) {
        gap = twoPi - gap;
    }
    return gap * arcsecondsPerRadian;
}

PositionGap positionGap(const SphericalPos& a, const SphericalPos& b) {
    return PositionGap{angleGapArcsec(a.lon, b.lon), std::fabs(a.lat - b.lat) * arcsecondsPerRadian,
                       std::fabs(a.radius - b.radius)};
}

BudgetGaps budgetGaps(const SphericalPos& earthA, const SphericalPos& jupiterA,
                      const SphericalPos& earthB, const SphericalPos& jupiterB) {
    const PositionGap earthGap = positionGap(earthA, earthB);
    const PositionGap jupiterGap = positionGap(jupiterA, jupiterB);
    const PositionGap geoGap =
        positionGap(geocentricPosition(jupiterA, earthA), geocentricPosition(jupiterB, earthB));
    // Callers pick rows by this order: 0, 3 and 6 start them.
    return BudgetGaps{earthGap.lon,   earthGap.lat,   earthGap.radius,
                      jupiterGap.lon, jupiterGap.lat, jupiterGap.radius,
                      geoGap.lon,     geoGap.lat,     geoGap.radius};
}

}  // namespace vantrel
