// SPDX-License-Identifier: GPL-3.0-or-later
// Jupiter's four Galilean satellites as every product names and sizes them,
// satellite k (1 I Io to 4 IV Callisto) at index k - 1, and Jupiter's own
// size on the same reference.
#pragma once

#include <array>
#include <string_view>

namespace vantrel {

inline constexpr int galileanCount = 4;

// The satellites' names and Roman numerals.
inline constexpr std::array<std::string_view, galileanCount> galileanNames{"Io", "Europa",
                                                                           "Ganymede", "Callisto"};
inline constexpr std::array<std::string_view, galileanCount> galileanNumerals{"I", "II", "III",
                                                                              "IV"};

// Mean radii of the satellites and the equatorial and polar radii of Jupiter's
// 1 bar surface, km.
// Reference: B. A. Archinal et al., "Report of the IAU Working Group on
//           Cartographic Coordinates and Rotational Elements: 2015", Celest. Mech.
//           Dyn. Astr. 130, 22 (2018); Jupiter's radii are given there to 4 km
//           (equatorial) and 10 km (polar).
inline constexpr std::array<double, galileanCount> galileanRadiiKm{1821.6, 1560.8, 2631.2, 2410.3};
inline constexpr double jupiterEquatorialRadiusKm = 71492.0;
inline constexpr double jupiterPolarRadiusKm = 66854.0;

}  // namespace vantrel
