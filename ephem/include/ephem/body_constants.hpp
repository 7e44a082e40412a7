// SPDX-License-Identifier: GPL-3.0-or-later
// Sizes of the Sun, Jupiter and the Galilean satellites, and the astronomical
// unit and the speed of light, for every part that needs a body's size.
#pragma once

#include <array>
#include <string_view>

namespace vantrel {

// Astronomical unit in km (IAU 2012 General Assembly, Resolution B2) and the
// speed of light in km/s (exact, SI).
inline constexpr double kmPerAu = 149597870.7;
inline constexpr double lightKmPerSecond = 299792.458;

inline constexpr int galileanCount = 4;

// One satellite's constants.
//   radiusKm:            mean radius. Reference: B. A. Archinal et al., "Report of the
//                        IAU Working Group on Cartographic Coordinates and Rotational
//                        Elements: 2015", Celest. Mech. Dyn. Astr. 130, 22 (2018).
//   oppositionMagnitude: mean visual magnitude at mean opposition, V0. Reference: JPL Solar
//                        System Dynamics, "Planetary Satellite Physical Parameters" table.
//                        Only the differences between the four are used (relative light).
//   speedBoundKmPerSecond: an upper bound of the orbital speed about Jupiter: the mean speed
//                        (17.33, 13.74, 10.88, 8.20 km/s, from the semi-major axes and
//                        periods) times 1 + e and rounded up by at least 1%.
struct GalileanConstants {
    std::string_view name;  // lower case, as used in flag words
    double radiusKm;
    double oppositionMagnitude;
    double speedBoundKmPerSecond;
};

inline constexpr std::array<GalileanConstants, galileanCount> galileanTable{{
    {"io", 1821.6, 5.02, 17.6},
    {"europa", 1560.8, 5.29, 14.0},
    {"ganymede", 2631.2, 4.61, 11.0},
    {"callisto", 2410.3, 5.65, 8.4},
}};

// The Sun's nominal radius (IAU 2015 Resolution B3) and Jupiter's equatorial radius
// (IAU 2015 report above), km.
inline constexpr double sunRadiusKm = 695700.0;
inline constexpr double jupiterEquatorialRadiusKm = 71492.0;

}  // namespace vantrel
