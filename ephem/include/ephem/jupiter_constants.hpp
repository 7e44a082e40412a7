// SPDX-License-Identifier: GPL-3.0-or-later
// The satellite theory's constants of Jupiter and its satellites, as the
// theory gives them, for the theory itself, the program's event rules and the
// reference's model of the program's disk.
#pragma once

#include <array>

namespace vantrel {

// Jupiter equatorial radii in one astronomical unit: the theory's size of the
// disk (1 AU / 2095) and the scale of its perspective factor
// W = Delta / (Delta + Z / 2095), Delta in AU and Z in Jupiter radii.
inline constexpr double jupiterRadiiPerAu = 2095.0;

// The stretch of the projected polar coordinate that makes Jupiter's
// flattened disk the unit circle, held in single precision
// (1.0713740587234497 when used in double arithmetic).
inline constexpr float poleStretch = 1.071374f;

// K of satellites I to IV, in order: the speed of light over the satellite's
// orbital speed. The K correction shifts a satellite toward the west by at
// most |Z| / K Jupiter radii.
inline constexpr std::array<double, 4> satelliteK = {17295.0, 21819.0, 27558.0, 36548.0};

}  // namespace vantrel
