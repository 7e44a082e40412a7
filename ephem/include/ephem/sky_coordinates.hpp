// SPDX-License-Identifier: GPL-3.0-or-later
// Ecliptic, equatorial and horizontal coordinates of date, and the shift from
// the Earth's centre to an observer (parallax).
#pragma once

#include "ephem/observer_site.hpp"

namespace vantrel {

// Right ascension and declination in radians; distance in astronomical units
// (carried through unchanged where a routine does not use it).
struct EquatorialPos {
    double rightAscension;  // [0, 2pi)
    double declination;
    double distance;
};

// Horizontal coordinates in radians: azimuth from north through east in
// [0, 2pi), altitude above the astronomical horizon (no refraction).
struct HorizontalPos {
    double azimuth;
    double altitude;
};

// Mean obliquity of the ecliptic of date.
// Given:    T, Julian centuries of dynamical time from J2000.
// Returned: the obliquity in radians.
// Notes:    the IAU 1980 cubic, good to 0.01" near 2000 and to about 1" at
//           +-2000 years; no nutation in obliquity (up to 9.2"). Meeus's
//           example 22.a is met to 0.001" (ephem_sky_tests).
// Reference: Lieske et al., A&A 58, 1 (1977); Meeus, Astronomical Algorithms,
//           2nd ed. (1998), eq. 22.2.
double meanObliquity(double T);

// Equatorial coordinates of an ecliptic position of the same equinox.
// Given:    lon and lat in radians, radius (carried over as the distance);
//           the obliquity in radians.
// Returned: right ascension in [0, 2pi), declination, distance.
// Notes:    a rotation about the equinox direction, exact; Meeus's example 13.a
//           is met to 1e-6 degrees (ephem_sky_tests).
// Reference: Meeus, Astronomical Algorithms, 2nd ed. (1998), eqs. 13.3, 13.4.
EquatorialPos eclipticToEquatorial(double lon, double lat, double radius, double obliquity);

// Topocentric equatorial coordinates of a body from its geocentric ones.
// Given:    the geocentric position (distance in AU), the site's geocentric place
//           and the local hour angle of the body, in radians (local sidereal
//           angle minus right ascension).
// Returned: the topocentric right ascension, declination and distance (AU).
// Notes:    the rigorous formulae with the equatorial horizontal parallax
//           sin(pi) = sin(8.794") / distance; Meeus's example 40.a is met to
//           0.01 s of time and 0.1" (ephem_sky_tests).
// Reference: Meeus, Astronomical Algorithms, 2nd ed. (1998), ch. 40, eqs. 40.1-40.3.
EquatorialPos topocentricEquatorial(const EquatorialPos& geocentric, const GeocentricSite& site,
                                    double hourAngle);

// Horizontal coordinates from the hour angle and declination.
// Given:    the local hour angle and the declination in radians, the observer's
//           geodetic latitude in radians.
// Returned: azimuth from north through east in [0, 2pi), altitude (no refraction).
// Notes:    Meeus counts azimuth from the south; here it is counted from the
//           north. Meeus's example 13.b is met to 1e-4 degrees (ephem_sky_tests).
// Reference: Meeus, Astronomical Algorithms, 2nd ed. (1998), eqs. 13.5, 13.6.
HorizontalPos equatorialToHorizontal(double hourAngle, double declination, double latitude);

}  // namespace vantrel
