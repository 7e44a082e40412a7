// SPDX-License-Identifier: GPL-3.0-or-later
// Records shared by the time, planet and satellite routines, the program and
// the reference.
#pragma once

#include <cstdint>

namespace vantrel {

// An instant of the civil calendar in UT. day carries the time of day as its
// fraction: 1.5 is noon of the first.
struct CalendarDate {
    int16_t year;
    int16_t month;  // 1 to 12
    double day;
};

// Spherical coordinates: lon and lat in radians; radius in astronomical units
// for planets, in Jupiter equatorial radii inside the satellite theory.
struct SphericalPos {
    double lon;
    double lat;
    double radius;
};

// The four flags (states) of one satellite at one instant, as the program
// and the reference both give them.
struct SatelliteFlags {
    bool transit = false;      // in front of the disk, seen from the Earth
    bool shadow = false;       // its shadow on the disk (in front, seen from the Sun)
    bool eclipse = false;      // in Jupiter's shadow (behind, seen from the Sun)
    bool occultation = false;  // behind the disk, seen from the Earth

    bool operator==(const SatelliteFlags&) const = default;
};

// Rectangular vector, components 1 to 3 (x, y, z).
struct Vector3 {
    double x;
    double y;
    double z;
};

}  // namespace vantrel
