// SPDX-License-Identifier: GPL-3.0-or-later
// Constants of the satellite theory held in single precision and given in degrees.
#pragma once

#include "ephem/angle_helpers.hpp"

namespace vantrel {

// The single-precision value of a constant given in degrees, converted to
// radians in double precision: 52.225f gives 0.9114981752224277.
constexpr double singleDegrees(float degrees) { return static_cast<double>(degrees) * degToRad; }

}  // namespace vantrel
