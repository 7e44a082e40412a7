// SPDX-License-Identifier: GPL-3.0-or-later
// The periodic series of satellites I to IV: perturbation in longitude,
// latitude and radius vector, as the method of higher accuracy gives them in
// J. Meeus, Astronomical Algorithms, 1st ed. (Willmann-Bell, 1991), chapter
// "Positions of the Satellites of Jupiter", after Lieske's theory (J.H.
// Lieske, "Theory of motion of Jupiter's Galilean satellites", A&A 56, 333
// (1977)).
#pragma once

#include <span>

#include "jsats/series_term.hpp"

namespace vantrel {

// The three series of one satellite, each in published table order.
struct SatelliteSeries {
    std::span<const SeriesTerm> longitude;  // sines, sum in degrees: Sigma_i = sum x degToRad
    std::span<const SeriesTerm> latitude;   // sines, sum = tan B_i; reads L_i in the field l_i
    std::span<const SeriesTerm> radius;     // cosines, R_i = (1 + sum) x radiusScale
    double radiusScale;                     // Jupiter equatorial radii, single precision
};

extern const SatelliteSeries satelliteISeries;
extern const SatelliteSeries satelliteIISeries;
extern const SatelliteSeries satelliteIIISeries;
extern const SatelliteSeries satelliteIVSeries;

// The series of satellite 1 to 4; throws std::invalid_argument for another number.
const SatelliteSeries& satelliteSeries(int satellite);

}  // namespace vantrel
