// SPDX-License-Identifier: GPL-3.0-or-later
// Differences between two computations of a position, in physical units.
#pragma once

#include <array>

#include "ephem/constants.hpp"
#include "ephem/shared_types.hpp"

namespace vantrel {

// Absolute difference of two directions in radians, the short way round, in arcseconds.
double angleGapArcsec(double a, double b);

// Differences of one position: lon and lat in arcseconds, radius in AU.
struct PositionGap {
    double lon;
    double lat;
    double radius;
};
PositionGap positionGap(const SphericalPos& a, const SphericalPos& b);

// The nine differences the truncation budget bounds, in this order: the
// Earth's heliocentric lon, lat, r; Jupiter's heliocentric lon, lat, r;
// Jupiter's geocentric lon, lat and distance (arcseconds and AU).
inline constexpr int budgetComponents = 9;
using BudgetGaps = std::array<double, budgetComponents>;

// Earth and Jupiter from one computation against the other; the geocentric
// position of each is formed from its own two heliocentric positions.
BudgetGaps budgetGaps(const SphericalPos& earthA, const SphericalPos& jupiterA,
                      const SphericalPos& earthB, const SphericalPos& jupiterB);

}  // namespace vantrel
