// SPDX-License-Identifier: GPL-3.0-or-later
// The Galilean satellites' sizes, brightness and speeds as one table, and the
// Sun's size, for every part that needs a body's size. The satellites' names
// and radii and Jupiter's radii are those of galilean_satellites.hpp, the
// astronomical unit and the speed of light those of constants.hpp.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "ephem/constants.hpp"
#include "ephem/galilean_satellites.hpp"

namespace vantrel {

// One satellite's constants.
//   radiusKm:            mean radius (galileanRadiiKm).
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
    {"io", galileanRadiiKm[0], 5.02, 17.6},
    {"europa", galileanRadiiKm[1], 5.29, 14.0},
    {"ganymede", galileanRadiiKm[2], 4.61, 11.0},
    {"callisto", galileanRadiiKm[3], 5.65, 8.4},
}};

// The share added to a satellite's orbital speed bound for its apparent speed across a
// viewer's sky plane relative to Jupiter's centre: the sky frame's turning with the line of
// sight and the projected pole (at most 0.3 km/s for Callisto), the perspective (0.35%) and the
// light time (0.015%) together add less than 5% to every satellite's bound.
inline constexpr double skySpeedMargin = 1.1;

// Given a satellite's index (0 to 3). Returned: a bound of its apparent speed across the sky
// plane of the Earth or of the Sun relative to Jupiter's centre, km/s (19.36, 15.4, 12.1 and
// 9.24 km/s). Reference: docs/fast-sweep.md, "Each satellite's own speed".
constexpr double skySpeedBoundKmPerSecond(std::size_t index) {
    return galileanTable[index].speedBoundKmPerSecond * skySpeedMargin;
}

// The Sun's nominal radius (IAU 2015 Resolution B3), km.
inline constexpr double sunRadiusKm = 695700.0;

}  // namespace vantrel
