// SPDX-License-Identifier: GPL-3.0-or-later
// A satellite's true longitude, latitude and radius vector from its series.
#pragma once

#include <cstdint>

#include "ephem/shared_types.hpp"
#include "jsats/argument_store.hpp"

namespace vantrel {

// Satellite 1 to 4 from its three series on the arguments in the store as they
// stand (galileanArguments is not called): the longitude series gives Sigma_i
// (radians), stored in the store; l_i += Sigma_i; the latitude series gives
// B_i = atan(sum), reading the true longitude L_i in the field l_i;
// l_i -= Sigma_i; the radius series gives R_i = (1 + sum) x scale.
// Returns {L_i (radians, not reduced), B_i (radians), R_i (Jupiter equatorial
// radii)}. Leaves Sigma_i in the store and l_i as (l_i + Sigma_i) - Sigma_i.
// Throws std::invalid_argument for a satellite outside 1 to 4.
// Reference: Meeus, Astronomical Algorithms, 1st ed. (1991), chapter
//           "Positions of the Satellites of Jupiter", the method of higher
//           accuracy.
SphericalPos seriesPosition(ArgumentStore& store, int16_t satellite);

// The same after galileanArguments(store, T): satellite 1 to 4 in Jupiter's
// equatorial frame at T (Julian centuries of dynamical time from J2000).
SphericalPos jovicentricPosition(ArgumentStore& store, int16_t satellite, double T);

}  // namespace vantrel
