// SPDX-License-Identifier: GPL-3.0-or-later
// The direction of Jupiter's north rotation pole on the ICRS equator.
#pragma once

#include "ephem/shared_types.hpp"

namespace vantrel {

// Jupiter's north rotation pole.
// Given:    T, Julian centuries of dynamical time (TDB) from J2000.
// Returned: the unit vector of the pole on the ICRS equator.
// Notes:    right ascension 268.056595 deg - 0.006499 deg T, declination
//           64.495303 deg + 0.002413 deg T. The periodic terms, all below
//           0.003 deg, are left out.
// Reference: B.A. Archinal et al., "Report of the IAU Working Group on
//           Cartographic Coordinates and Rotational Elements: 2015", Celest.
//           Mech. Dyn. Astr. 130:22 (2018).
Vector3 jupiterRotationPole(double T);

}  // namespace vantrel
