// SPDX-License-Identifier: GPL-3.0-or-later
// Which published terms the shipped term files keep.
#pragma once

#include "tools/planet_series.hpp"

namespace vantrel {

// Half width of the window the truncation is made for: 1800 to 2200 is
// J2000 -+ 0.2 Julian millennia.
inline constexpr double windowHalfWidth = 0.2;

// Smallest reach a term must have to be kept, per coordinate of one planet:
// radians for longitude and latitude, AU for the radius vector.
struct CoordinateThresholds {
    double longitude;
    double latitude;
    double radius;

    double of(int coordinate) const {
        return coordinate == 1 ? longitude : coordinate == 2 ? latitude : radius;
    }
};

// Largest size a term of the given power of tau reaches over the window:
// |A| * 0.2^power, the power built by repeated multiplication.
double termReach(const PlanetTerm& term, int power);

// The series cut to the terms whose reach is at least their coordinate's
// threshold; kept terms stay in their published order.
PlanetSeries truncateSeries(const PlanetSeries& full, const CoordinateThresholds& thresholds);

}  // namespace vantrel
