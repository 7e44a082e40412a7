// SPDX-License-Identifier: GPL-3.0-or-later
// Planet positions summed directly from a planet's series, in the program's way.
#pragma once

#include "ephem/shared_types.hpp"
#include "tools/planet_series.hpp"

namespace vantrel {

// Heliocentric ecliptic position of a planet, mean equinox of date, from its series.
// Given the series and T in Julian centuries of dynamical time from J2000.
// Returns lon in [0, 2pi) and lat in radians, radius in AU.
// Sums as the program sums its term store: tau = T / 10, each block's terms in
// order, the six block sums of a coordinate added from power 0 upwards with the
// powers of tau built by repeated multiplication.
SphericalPos sumPlanetSeries(const PlanetSeries& series, double T);

// One coordinate of that sum (1 longitude unreduced, 2 latitude, 3 radius).
double sumCoordinate(const PlanetSeries& series, int coordinate, double tau);

}  // namespace vantrel
