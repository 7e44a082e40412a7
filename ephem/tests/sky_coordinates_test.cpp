// SPDX-License-Identifier: GPL-3.0-or-later
// Sidereal time, the site's geocentric place, the obliquity and the coordinate
// rotations against the worked examples of Meeus, Astronomical Algorithms,
// 2nd ed. (1998).
#include <gtest/gtest.h>

#include <cmath>

#include "ephem/angle_helpers.hpp"
#include "ephem/observer_site.hpp"
#include "ephem/precession.hpp"
#include "ephem/sidereal_time.hpp"
#include "ephem/sky_coordinates.hpp"

namespace vantrel {
namespace {

constexpr double degree = degToRad;
constexpr double arcsecond = degree / 3600.0;
constexpr double secondOfTime = 15.0 * arcsecond;

double dms(double d, double m, double s) { return (d + m / 60.0 + s / 3600.0) * degree; }
double hms(double h, double m, double s) { return (h + m / 60.0 + s / 3600.0) * 15.0 * degree; }

TEST(SiderealTime, MeeusExamples) {
    struct Case {
        double jdUT;
        double expected;
        const char* source;
    };
    const Case cases[] = {
        {2446895.5, hms(13, 10, 46.3668), "Meeus example 12.a, 1987 April 10 0h UT"},
        {2446896.30625, hms(8, 34, 57.0896), "Meeus example 12.b, 1987 April 10 19h21m UT"},
        {2451545.0, 280.46061837 * degree, "J2000.0, the expression's constant"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(greenwichMeanSiderealTime(c.jdUT), c.expected, 1e-4 * secondOfTime) << c.source;
    }
}

TEST(ObserverSite, GeocentricPlace) {
    // Meeus example 11.a (Palomar) uses the IAU 1976 ellipsoid; WGS84 moves the
    // figures by less than 1e-6 equatorial radii (6 m).
    const GeocentricSite palomar = geocentricSite(GeodeticSite{dms(33, 21, 22), 0.0, 1706.0});
    EXPECT_NEAR(palomar.rhoSinPhi, 0.546861, 1.5e-6);
    EXPECT_NEAR(palomar.rhoCosPhi, 0.836339, 1.5e-6);

    // The ends of the ellipsoid: the equator at the equatorial radius, the pole
    // at the polar radius b = a (1 - f), both exact to the metre.
    const double metre = 1.0 / earthEquatorialRadius;
    const GeocentricSite equator = geocentricSite(GeodeticSite{0.0, 1.0, 0.0});
    EXPECT_NEAR(equator.rhoCosPhi, 1.0, metre);
    EXPECT_NEAR(equator.rhoSinPhi, 0.0, metre);
    const GeocentricSite pole = geocentricSite(GeodeticSite{halfPi, 0.0, 2000.0});
    EXPECT_NEAR(pole.rhoSinPhi, 1.0 - earthFlattening + 2000.0 * metre, metre);
    EXPECT_NEAR(pole.rhoCosPhi, 0.0, metre);
    const GeocentricSite south = geocentricSite(GeodeticSite{-halfPi, 0.0, 0.0});
    EXPECT_NEAR(south.rhoSinPhi, -(1.0 - earthFlattening), metre);
}

TEST(SkyCoordinates, MeanObliquity) {
    // Meeus example 22.a: 1987 April 10, 0h TD.
    EXPECT_NEAR(meanObliquity(-0.127296372348), dms(23, 26, 27.407), 0.001 * arcsecond);
    EXPECT_NEAR(meanObliquity(0.0), dms(23, 26, 21.448), 1e-9 * arcsecond);
}

TEST(SkyCoordinates, EclipticToEquatorial) {
    // Meeus example 13.a, Pollux, read backwards: the ecliptic place he finds
    // gives his equatorial place back (his figures carry 1e-6 degrees).
    const EquatorialPos pollux =
        eclipticToEquatorial(113.215630 * degree, 6.684170 * degree, 2.0, 23.4392911 * degree);
    EXPECT_NEAR(pollux.rightAscension, 116.328942 * degree, 2e-6 * degree);
    EXPECT_NEAR(pollux.declination, 28.026183 * degree, 2e-6 * degree);
    EXPECT_EQ(pollux.distance, 2.0);
    // A point at ecliptic longitude 270 degrees and latitude 0 lies at right
    // ascension 270 degrees, declination minus the obliquity.
    const EquatorialPos solstice = eclipticToEquatorial(1.5 * pi, 0.0, 1.0, 0.4);
    EXPECT_NEAR(solstice.rightAscension, 1.5 * pi, 1e-12);
    EXPECT_NEAR(solstice.declination, -0.4, 1e-12);
}

TEST(SkyCoordinates, EquatorialToHorizontal) {
    struct Case {
        double hourAngle, declination, latitude;
        double azimuth, altitude;  // azimuth from north through east
        double tolerance;
        const char* source;
    };
    const Case cases[] = {
        {64.352133 * degree, dms(-6, -43, -11.61), dms(38, 55, 17), (68.0337 + 180.0) * degree,
         15.1249 * degree, 1e-4 * degree,
         "Meeus example 13.b, Venus from Washington (azimuth there from the south)"},
        {0.0, 0.0, 0.5, pi, halfPi - 0.5, 1e-12, "on the meridian south of the zenith"},
        {-halfPi, 0.0, 0.7, halfPi, 0.0, 1e-12, "the celestial equator rising due east"},
        {halfPi, 0.0, -0.7, 1.5 * pi, 0.0, 1e-12, "setting due west, southern hemisphere"},
        {pi, 0.2, 1.2, 0.0, 0.2 - (halfPi - 1.2), 1e-12, "below the pole, due north"},
    };
    for (const Case& c : cases) {
        const HorizontalPos h = equatorialToHorizontal(c.hourAngle, c.declination, c.latitude);
        EXPECT_NEAR(h.altitude, c.altitude, c.tolerance) << c.source;
        const double azimuthError = std::remainder(h.azimuth - c.azimuth, twoPi);
        EXPECT_NEAR(azimuthError, 0.0, c.tolerance) << c.source;
        EXPECT_GE(h.azimuth, 0.0) << c.source;
        EXPECT_LT(h.azimuth, twoPi) << c.source;
    }
}

TEST(SkyCoordinates, TopocentricParallax) {
    // Meeus example 40.a: Mars from Palomar, 2003 August 28, 3h17m UT.
    const GeocentricSite palomar{0.546861, 0.836339};
    const EquatorialPos mars{339.530208 * degree, -15.771083 * degree, 0.37276};
    const EquatorialPos seen = topocentricEquatorial(mars, palomar, 288.7958 * degree);
    EXPECT_NEAR(seen.rightAscension, hms(22, 38, 8.54), 0.01 * secondOfTime);
    EXPECT_NEAR(seen.declination, dms(-15, -46, -30.0), 0.1 * arcsecond);
    // Mars is low in the east-south-east: the observer is nearer it by about
    // an Earth radius times the cosine of its zenith distance, under 6400 km.
    const double au = 149597870.7;  // km
    EXPECT_LT(seen.distance, mars.distance);
    EXPECT_GT(seen.distance, mars.distance - 6400.0 / au);
    // An object in the zenith of an equatorial site is nearer by one radius and
    // has no parallax in direction.
    const EquatorialPos overhead =
        topocentricEquatorial(EquatorialPos{1.0, 0.0, 0.01}, GeocentricSite{0.0, 1.0}, 0.0);
    EXPECT_NEAR(overhead.rightAscension, 1.0, 1e-12);
    EXPECT_NEAR(overhead.declination, 0.0, 1e-12);
    EXPECT_NEAR((0.01 - overhead.distance) * au, earthEquatorialRadius / 1000.0 * 1.0000, 1.0);
}

TEST(SkyCoordinates, PrecessionFromJ2000AndTheEclipticOfDate) {
    // Meeus example 21.b: theta Persei, its J2000 place moved by its proper
    // motion, precessed to 2028 November 13.19 TD (JD 2462088.69) with the
    // rigorous method of the IAU 1976 angles.
    const double T = (2462088.69 - 2451545.0) / 36525.0;
    const Vector3 j2000 =
        sphericalToRect(SphericalPos{41.054063 * degree, 49.227750 * degree, 1.0});
    const SphericalPos ofDate = rectToSpherical(precessFromJ2000(j2000, T));
    EXPECT_NEAR(reduceAngle(ofDate.lon), 41.547214 * degree, 0.01 * arcsecond);
    EXPECT_NEAR(ofDate.lat, 49.348483 * degree, 0.01 * arcsecond);
    EXPECT_NEAR(ofDate.radius, 1.0, 1e-15);
    // Meeus example 13.a reversed: Pollux at its equatorial place of J2000
    // lies at the ecliptic longitude 113.215630 and latitude 6.684170 degrees
    // with the obliquity 23.4392911 degrees.
    const Vector3 pollux =
        sphericalToRect(SphericalPos{116.328942 * degree, 28.026183 * degree, 1.0});
    const SphericalPos ecliptic = rectToSpherical(equatorToEcliptic(pollux, 23.4392911 * degree));
    EXPECT_NEAR(ecliptic.lon, 113.215630 * degree, 0.01 * arcsecond);
    EXPECT_NEAR(ecliptic.lat, 6.684170 * degree, 0.01 * arcsecond);
}

}  // namespace
}  // namespace vantrel
