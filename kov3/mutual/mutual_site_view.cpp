// SPDX-License-Identifier: GPL-3.0-or-later
// The site's view of Jupiter and the Sun from the Swiss Ephemeris positions.
#include "kov3/mutual/mutual_site_view.hpp"

#include <cmath>

#include "ephem/angle_helpers.hpp"
#include "ephem/constants.hpp"
#include "ephem/julian_day.hpp"
#include "ephem/jupiter_and_sun.hpp"
#include "ephem/precession.hpp"
#include "ephem/sidereal_time.hpp"
#include "ephem/sky_coordinates.hpp"
#include "ephem/time_units.hpp"
#include "reference/light_time.hpp"
#include "reference/vector_math.hpp"

namespace vantrel {
namespace {

// Turns the geocentric directions of Jupiter and the Sun into altitudes and azimuths at a site.
// siteViewFromFiles takes UT to TT, reads the heliocentric positions, and sends each difference
// from the Earth through atSite. There the vector is precessed from J2000 to date, shifted from
// the Earth's centre to the site, and turned to the horizon. The vectors stay in kilometres until
// atSite divides the distance by kmPerAu.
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

// Rotates a J2000 vector to the equator and equinox of date; the distance keeps the unit of the
// input, whose length must not be zero. At T = 0 the three angles vanish and the direction comes
// back unchanged.
EquatorialPos precessedFromJ2000(const Vector3& direction, double T) {
    const auto [zeta, z, theta] = precessionAngles(T);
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
    // Jupiter is taken where it was when the light now reaching the Earth left it, while the Earth
    // stays at jdTT.
    const Vector3 jupiter =
        retardedPosition(
            [&](double at) { return ephemeris.heliocentric(ReferenceBody::Jupiter, at); }, earth,
            jdTT)
            .position;
    // Sidereal time follows the Earth's rotation, so it takes UT where the positions take TT;
    // longitude is added, hence positive eastward.
    const double localSidereal = greenwichMeanSiderealTime(jdUT) + site.geodetic().longitude;
    SkyAtSite sky;
    sky.jupiter = atSite(jupiter - earth, T, localSidereal, site);
    sky.sun = atSite(-1.0 * earth, T, localSidereal, site);
    // The angle is measured at the Earth's centre, without the shift to the site.
    sky.elongation = std::acos(dot(unit(jupiter - earth), unit(-1.0 * earth)));
    return observe::siteView(sky, limits);
}

}  // namespace vantrel
