// SPDX-License-Identifier: GPL-3.0-or-later
// The direction of Jupiter's north rotation pole.
#pragma once

#include "ephem/shared_types.hpp"

namespace vantrel {

// Jupiter's north rotation pole.
// Given:    a Julian Day of dynamical time.
// Returned: the unit vector of the pole on the ICRS equator.
// Notes:    jupiterRotationPole (ephem/jupiter_rotation_pole.hpp) at the
//           Julian centuries of jdTT from J2000.
Vector3 jupiterPole(double jdTT);

}  // namespace vantrel
