// SPDX-License-Identifier: GPL-3.0-or-later
// An observer's place on the Earth's reference ellipsoid.
#pragma once

namespace vantrel {

// Geodetic coordinates of a site: latitude and longitude (east positive) in
// radians, height above the ellipsoid in metres.
struct GeodeticSite {
    double latitude;
    double longitude;
    double height;
};

// The site's geocentric place as Meeus writes it: rho sin(phi') and
// rho cos(phi'), in units of the Earth's equatorial radius.
struct GeocentricSite {
    double rhoSinPhi;
    double rhoCosPhi;
};

// The reference ellipsoid: WGS84, equatorial radius in metres and flattening.
// Reference: NIMA TR8350.2, "Department of Defense World Geodetic System 1984",
//           3rd ed. (2000), table 3.1.
inline constexpr double earthEquatorialRadius = 6378137.0;
inline constexpr double earthFlattening = 1.0 / 298.257223563;

// Geocentric place of a geodetic site.
// Given:    site, geodetic latitude, longitude and height (m).
// Returned: rho sin(phi') and rho cos(phi'), in equatorial radii.
// Notes:    exact for the ellipsoid; Meeus's example 11.a (Palomar) is met to
//           1e-6 with the WGS84 figures in place of his IAU 1976 ones
//           (ephem_sky_tests).
// Reference: Meeus, Astronomical Algorithms, 2nd ed. (1998), ch. 11.
GeocentricSite geocentricSite(const GeodeticSite& site);

}  // namespace vantrel
