// SPDX-License-Identifier: GPL-3.0-or-later
// The site's view of Jupiter and the Sun from the Swiss Ephemeris positions.
#include "kov3/mutual/mutual_site_view.hpp"

#include <cmath>
#include <numbers>

#include "ephem/angle_helpers.hpp"
#include "ephem/julian_day.hpp"
#include "ephem/jupiter_and_sun.hpp"
#include "ephem/sidereal_time.hpp"
#include "ephem/sky_coordinates.hpp"
#include "ephem/time_units.hpp"
#include "reference/vector_math.hpp"

namespace vantrel {
namespace {

constexpr double radiansPerArcsecond = std::numbers::pi / (180.0 * 3600.0);
constexpr int lightTimeIterations = 2;

HorizontalPos atSite(const Vector3& geocentric, double T, double localSidereal,
                     const observe::ObserverSite& site) {
    const GeodeticSite geodetic = site.geodetic();
    EquatorialPos place = precessedFromJ2000(geocentric, T);
    place.distance /= kmPerAu;
    const double hourAngle = localSidereal - place.rightAscension;
    const EquatorialPos topocentric =
        topocentricEquatorial(place, geocentricSite(geodetic), hourAngle);
    return equatorialToHorizontal(localSidereal - topocentric.rightAscension,
                                  topocentric.declination, geodetic.latitude);
}

}  // namespace

EquatorialPos precessedFromJ2000(const Vector3& direction, double T) {
    const double zeta =
        (2306.2181 * T + 0.30188 * T * T + 0.017998 * T * T * T) * radiansPerArcsecond;
    const double z = (2306.2181 * T + 1.09468 * T * T + 0.018203 * T * T * T) * radiansPerArcsecond;
    const double theta =
        (2004.3109 * T - 0.42665 * T * T - 0.041833 * T * T * T) * radiansPerArcsecond;
    const double distance = norm(direction);
    const double ra0 = std::atan2(direction.y, direction.x);
    const double dec0 = std::asin(direction.z / distance);
    const double a = std::cos(dec0) * std::sin(ra0 + zeta);
    const double b =
        std::cos(theta) * std::cos(dec0) * std::cos(ra0 + zeta) - std::sin(theta) * std::sin(dec0);
    const double c =
        std::sin(theta) * std::cos(dec0) * std::cos(ra0 + zeta) + std::cos(theta) * std::sin(dec0);
    return {reduceAngle(std::atan2(a, b) + z), std::asin(c), distance};
}

observe::SiteView siteViewFromFiles(const SwissEphemeris& ephemeris,
                                    const observe::ObserverSite& site, double jdUT,
                                    const observe::VisibilityLimits& limits) {
    const double jdTT = jdUT + ephemeris.observedDeltaT(jdUT) / secondsPerDay;
    const double T = julianCenturies(jdTT);
    const Vector3 earth = ephemeris.heliocentric(ReferenceBody::Earth, jdTT);
    Vector3 jupiter = ephemeris.heliocentric(ReferenceBody::Jupiter, jdTT);
    for (int n = 0; n < lightTimeIterations; ++n) {
        const double lightDays = norm(jupiter - earth) / lightKmPerSecond / secondsPerDay;
        jupiter = ephemeris.heliocentric(ReferenceBody::Jupiter, jdTT - lightDays);
    }
    const double localSidereal = greenwichMeanSiderealTime(jdUT) + site.geodetic().longitude;
    SkyAtSite sky;
    sky.jupiter = atSite(jupiter - earth, T, localSidereal, site);
    sky.sun = atSite(-1.0 * earth, T, localSidereal, site);
    sky.elongation = std::acos(dot(unit(jupiter - earth), unit(-1.0 * earth)));
    return observe::siteView(sky, limits);
}

}  // namespace vantrel
