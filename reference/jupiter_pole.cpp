// SPDX-License-Identifier: GPL-3.0-or-later
// Jupiter's north pole at a Julian Day of dynamical time.
#include "reference/jupiter_pole.hpp"

#include "ephem/julian_day.hpp"
#include "ephem/jupiter_rotation_pole.hpp"

namespace vantrel {

Vector3 jupiterPole(double jdTT) { return jupiterRotationPole(julianCenturies(jdTT)); }

}  // namespace vantrel
