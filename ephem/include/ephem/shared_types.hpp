// Records shared by the time, planet and satellite routines and the program.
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

// Rectangular vector, components 1 to 3 (x, y, z).
struct Vector3 {
    double x;
    double y;
    double z;
};

}  // namespace vantrel
