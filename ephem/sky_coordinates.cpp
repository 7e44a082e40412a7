// SPDX-License-Identifier: GPL-3.0-or-later
// Rotations between ecliptic, equatorial and horizontal coordinates of date,
// and the parallax of an observer on the ellipsoid.
#include "ephem/sky_coordinates.hpp"

#include <cmath>

#include "ephem/angle_helpers.hpp"

namespace vantrel {

namespace {

constexpr double arcsecondToRad = degToRad / 3600.0;
// Equatorial horizontal parallax of the Sun at 1 AU (IAU 1976): 8.794".
constexpr double solarParallax = 8.794 * arcsecondToRad;

}  // namespace

double meanObliquity(double T) {
    const double seconds = ((0.001813 * T - 0.00059) * T - 46.8150) * T;
    return (23.0 + 26.0 / 60.0) * degToRad + (21.448 + seconds) * arcsecondToRad;
}

EquatorialPos eclipticToEquatorial(double lon, double lat, double radius, double obliquity) {
    const double se = std::sin(obliquity);
    const double ce = std::cos(obliquity);
    const double ra = std::atan2(std::sin(lon) * ce - std::tan(lat) * se, std::cos(lon));
    const double dec = std::asin(std::sin(lat) * ce + std::cos(lat) * se * std::sin(lon));
    return EquatorialPos{reduceAngle(ra), dec, radius};
}

EquatorialPos topocentricEquatorial(const EquatorialPos& geocentric, const GeocentricSite& site,
                                    double hourAngle) {
    const double sinParallax = std::sin(solarParallax) / geocentric.distance;
    const double cosDec = std::cos(geocentric.declination);
    const double sinDec = std::sin(geocentric.declination);
    const double denominator = cosDec - site.rhoCosPhi * sinParallax * std::cos(hourAngle);
    const double deltaRa =
        std::atan2(-site.rhoCosPhi * sinParallax * std::sin(hourAngle), denominator);
    const double dec =
        std::atan2((sinDec - site.rhoSinPhi * sinParallax) * std::cos(deltaRa), denominator);
    // The distance from the observer: the geocentric vector less the site's,
    // both in the equatorial frame of the hour angle, in equatorial radii.
    const double d = 1.0 / sinParallax;
    const double x = d * cosDec * std::cos(hourAngle) - site.rhoCosPhi;
    const double y = d * cosDec * std::sin(hourAngle);
    const double z = d * sinDec - site.rhoSinPhi;
    const double distance = std::sqrt(x * x + y * y + z * z) * std::sin(solarParallax);
    return EquatorialPos{reduceAngle(geocentric.rightAscension + deltaRa), dec, distance};
}

HorizontalPos equatorialToHorizontal(double hourAngle, double declination, double latitude) {
    const double sinLat = std::sin(latitude);
    const double cosLat = std::cos(latitude);
    // Azimuth from the south (Meeus 13.5) written with cos(dec) in place of tan(dec),
    // so a body at a pole of the sky gives no infinity; a half turn makes it north-based.
    const double fromSouth = std::atan2(
        std::sin(hourAngle) * std::cos(declination),
        std::cos(hourAngle) * std::cos(declination) * sinLat - std::sin(declination) * cosLat);
    const double altitude = std::asin(sinLat * std::sin(declination) +
                                      cosLat * std::cos(declination) * std::cos(hourAngle));
    return HorizontalPos{reduceAngle(fromSouth + pi), altitude};
}

}  // namespace vantrel
