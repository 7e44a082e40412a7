// SPDX-License-Identifier: GPL-3.0-or-later
// General precession: from the mean equator and equinox of J2000 to those of
// date, and from the mean equator of date to the mean ecliptic of date.
#pragma once

#include "ephem/shared_types.hpp"

namespace vantrel {

// A rectangular vector on the mean equator and equinox of J2000 referred to
// the mean equator and equinox of date.
// Given:    v, any unit (the ICRS equator serves: its frame bias from the
//           J2000 mean equator, 0.02", is left out); T, Julian centuries of
//           dynamical time from J2000.
// Returned: v rotated by the precession angles zeta, z and theta.
// Notes:    the IAU 1976 angles, good to about 0.1" within a century of 2000
//           and to a few arcseconds at +-2 centuries against IAU 2006.
// Reference: Lieske et al., A&A 58, 1 (1977); Meeus, Astronomical Algorithms,
//           2nd ed. (1998), eq. 21.3.
Vector3 precessFromJ2000(const Vector3& v, double T);

// The inverse of precessFromJ2000: a vector on the mean equator and equinox of
// date referred to the mean equator and equinox of J2000 (the transposed
// rotation). Given and Reference as precessFromJ2000.
Vector3 precessToJ2000(const Vector3& v, double T);

// The three precession angles of precessFromJ2000, radians.
// Given:    T, Julian centuries of dynamical time from J2000.
// Returned: zeta, z and theta (the IAU 1976 polynomials in T).
// Reference: Lieske et al., A&A 58, 1 (1977); Meeus, Astronomical Algorithms,
//           2nd ed. (1998), eq. 21.2.
struct PrecessionAngles {
    double zeta;
    double z;
    double theta;
};
PrecessionAngles precessionAngles(double T);

// A rectangular vector on the mean equator of date referred to the mean
// ecliptic of date (the same equinox).
// Given:    v; the mean obliquity of date in radians (meanObliquity).
// Returned: v rotated about the equinox direction by the obliquity.
Vector3 equatorToEcliptic(const Vector3& v, double obliquity);

}  // namespace vantrel
