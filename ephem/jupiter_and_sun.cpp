// SPDX-License-Identifier: GPL-3.0-or-later
// Geocentric and topocentric places of Jupiter and the Sun.
#include "ephem/jupiter_and_sun.hpp"

#include <cmath>

#include "ephem/angle_helpers.hpp"
#include "ephem/constants.hpp"
#include "ephem/delta_t.hpp"
#include "ephem/julian_day.hpp"
#include "ephem/planet_position.hpp"
#include "ephem/sidereal_time.hpp"

namespace vantrel {

namespace {

// The place goes from ecliptic to equatorial of date, then is shifted from the Earth's centre to
// the site, and only then turned to the horizon.
HorizontalPos atSite(const SphericalPos& ecliptic, double obliquity, double localSidereal,
                     const GeodeticSite& site, const GeocentricSite& place) {
    const EquatorialPos geocentric =
        eclipticToEquatorial(ecliptic.lon, ecliptic.lat, ecliptic.radius, obliquity);
    const double hourAngle = localSidereal - geocentric.rightAscension;
    const EquatorialPos topocentric = topocentricEquatorial(geocentric, place, hourAngle);
    // The hour angle is formed afresh because parallax moves the right ascension; reusing the
    // geocentric one would drop that part of the shift.
    return equatorialToHorizontal(localSidereal - topocentric.rightAscension,
                                  topocentric.declination, site.latitude);
}

}  // namespace

double dynamicalCenturiesOfUT(double jdUT) {
    const double universalT = julianCenturies(jdUT);
    // deltaT is in seconds, so it is scaled to centuries before the sum: 69 s adds about 2.2e-8.
    return universalT + static_cast<double>(deltaT(universalT)) / secondsPerJulianCentury;
}

// Ignores the date and returns an empty optional, so callers must test the result before reading
// it.
std::optional<BoundedJupiterAndSun> JupiterAndSunSource::boundedGeocentric(double) const {
    return std::nullopt;
}

JupiterAndSun jupiterAndSunGeocentric(const TermStore& store, double jdUT) {
    const double T = dynamicalCenturiesOfUT(jdUT);
    const SphericalPos earthNow = heliocentricPosition(store, earthPlanet, T);
    const SphericalPos jupiterNow = heliocentricPosition(store, jupiterPlanet, T);
    // The light time, in days, comes from the distance at T in a single pass: 5 AU gives about
    // 0.029 day, and Jupiter alone is then moved back by it while the Earth stays at T.
    const double lightTime = geocentricPosition(jupiterNow, earthNow).radius * lightDaysPerAU;
    const SphericalPos jupiterThen =
        heliocentricPosition(store, jupiterPlanet, T - lightTime / daysPerJulianCentury);
    // Seen from the Earth the Sun lies opposite the Earth's heliocentric direction: longitude 300
    // degrees becomes 480, reduced to 120, with the latitude's sign changed.
    const SphericalPos sun{reduceAngle(earthNow.lon + pi), -earthNow.lat, earthNow.radius};
    return JupiterAndSun{T, geocentricPosition(jupiterThen, earthNow), sun};
}

double angularSeparation(const SphericalPos& a, const SphericalPos& b) {
    const Vector3 u = sphericalToRect(SphericalPos{a.lon, a.lat, 1.0});
    const Vector3 v = sphericalToRect(SphericalPos{b.lon, b.lat, 1.0});
    const double cx = u.y * v.z - u.z * v.y;
    const double cy = u.z * v.x - u.x * v.z;
    const double cz = u.x * v.y - u.y * v.x;
    const double dot = u.x * v.x + u.y * v.y + u.z * v.z;
    // The arctangent of cross product length over dot product keeps its precision near 0 and pi,
    // where an arccosine would lose digits.
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), dot);
}

SkyAtSite jupiterAndSunAtSite(const TermStore& store, const GeodeticSite& site, double jdUT) {
    return jupiterAndSunAtSite(jupiterAndSunGeocentric(store, jdUT), site, jdUT);
}

// The bodies must belong to the same jdUT, which gives the sidereal time here. The separation
// returned is geocentric, without the site's parallax.
SkyAtSite jupiterAndSunAtSite(const JupiterAndSun& bodies, const GeodeticSite& site, double jdUT) {
    const double obliquity = meanObliquity(bodies.T);
    const double localSidereal = greenwichMeanSiderealTime(jdUT) + site.longitude;
    const GeocentricSite place = geocentricSite(site);
    return SkyAtSite{atSite(bodies.jupiter, obliquity, localSidereal, site, place),
                     atSite(bodies.sun, obliquity, localSidereal, site, place),
                     angularSeparation(bodies.jupiter, bodies.sun)};
}

}  // namespace vantrel
