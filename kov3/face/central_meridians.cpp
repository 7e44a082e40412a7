// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/face/central_meridians.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "ephem/delta_t.hpp"
#include "ephem/julian_day.hpp"
#include "ephem/planet_position.hpp"
#include "ephem/sky_coordinates.hpp"
#include "ephem/time_units.hpp"
#include "kov3/face/jupiter_rotation.hpp"

namespace vantrel::face {
namespace {

constexpr double degreesPerRadian = 180.0 / std::numbers::pi;
constexpr double radiansPerDegree = std::numbers::pi / 180.0;
constexpr double radiansPerArcsecond = std::numbers::pi / (180.0 * 3600.0);
constexpr double j2000 = 2451545.0;
constexpr double daysPerJulianCentury = 36525.0;
// Light time for one astronomical unit, in days (Meeus, Astronomical
// Algorithms, 2nd ed., ch. 33).
constexpr double lightDaysPerAu = 0.0057755183;
constexpr std::int16_t earth = 3;
constexpr std::int16_t jupiter = 5;

double dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double reduced360(double degrees) {
    const double r = std::fmod(degrees, 360.0);
    return r < 0.0 ? r + 360.0 : r;
}

Vector3 rectangular(const SphericalPos& p) {
    return {p.radius * std::cos(p.lat) * std::cos(p.lon),
            p.radius * std::cos(p.lat) * std::sin(p.lon), p.radius * std::sin(p.lat)};
}

using Matrix3 = std::array<std::array<double, 3>, 3>;

Vector3 times(const Matrix3& m, const Vector3& v) {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// The turn of a vector (not of the axes) by angle a about the x axis.
Vector3 turnedAboutX(const Vector3& v, double a) {
    return {v.x, std::cos(a) * v.y - std::sin(a) * v.z, std::sin(a) * v.y + std::cos(a) * v.z};
}

// Given T, Julian centuries of TDB from J2000, and a vector on the mean
// equator and equinox of date. Returned: the vector on the mean equator and
// equinox of J2000 (the ICRS to 0.02").
// Reference: the precession angles zeta, z, theta of J.H. Lieske et al., A&A
//           58, 1 (1977); Meeus, Astronomical Algorithms, 2nd ed., eq. 21.4.
Vector3 equatorOfDateToJ2000(const Vector3& v, double T) {
    const double zeta =
        (2306.2181 * T + 0.30188 * T * T + 0.017998 * T * T * T) * radiansPerArcsecond;
    const double z = (2306.2181 * T + 1.09468 * T * T + 0.018203 * T * T * T) * radiansPerArcsecond;
    const double theta =
        (2004.3109 * T - 0.42665 * T * T - 0.041833 * T * T * T) * radiansPerArcsecond;
    const double cz = std::cos(zeta), sz = std::sin(zeta);
    const double cZ = std::cos(z), sZ = std::sin(z);
    const double ct = std::cos(theta), st = std::sin(theta);
    // P takes J2000 to date: R3(-z) R2(theta) R3(-zeta); its transpose goes back.
    const Matrix3 p = {{{cz * ct * cZ - sz * sZ, -sz * ct * cZ - cz * sZ, -st * cZ},
                        {cz * ct * sZ + sz * cZ, -sz * ct * sZ + cz * cZ, -st * sZ},
                        {cz * st, -sz * st, ct}}};
    const Matrix3 back = {
        {{p[0][0], p[1][0], p[2][0]}, {p[0][1], p[1][1], p[2][1]}, {p[0][2], p[1][2], p[2][2]}}};
    return times(back, v);
}

// The IAU's radii of Jupiter's one-bar surface, km (Archinal et al. 2018).
constexpr double equatorialRadiusKm = 71492.0;
constexpr double polarRadiusKm = 66854.0;
Vector3 unit(const Vector3& v) {
    const double length = std::sqrt(dot(v, v));
    return {v.x / length, v.y / length, v.z / length};
}

}  // namespace

EarthFromJupiter TheoryMeridians::earthAt(double jdUT) const {
    const TermStore& store = store_;
    const double jdTT = jdUT + deltaT(julianCenturies(jdUT)) / secondsPerDay;
    const double T = julianCenturies(jdTT);
    const Vector3 earthAt = rectangular(heliocentricPosition(store, earth, T));
    double lightDays = 0.0;
    Vector3 toEarth{};
    for (int pass = 0; pass < 3; ++pass) {
        const Vector3 jupiterAt =
            rectangular(heliocentricPosition(store, jupiter, T - lightDays / daysPerJulianCentury));
        toEarth = {earthAt.x - jupiterAt.x, earthAt.y - jupiterAt.y, earthAt.z - jupiterAt.z};
        lightDays = std::sqrt(dot(toEarth, toEarth)) * lightDaysPerAu;
    }
    const Vector3 onEquatorOfDate = turnedAboutX(toEarth, meanObliquity(T));
    return {equatorOfDateToJ2000(onEquatorOfDate, T), jdTT - lightDays - j2000};
}

CentralMeridians centralMeridians(const Vector3& jupiterToViewer, double dEmission) {
    const Vector3 pole = rotationPole(dEmission);
    const Vector3 node = equatorNode(pole);
    const Vector3 ninetyEast = cross(pole, node);
    const double xiDeg =
        std::atan2(dot(jupiterToViewer, ninetyEast), dot(jupiterToViewer, node)) * degreesPerRadian;
    std::array<double, rotationSystemCount> longitude{};
    for (int s = 0; s < rotationSystemCount; ++s) {
        const PrimeMeridian& w = primeMeridians[static_cast<std::size_t>(s)];
        // The rate's whole turns are dropped before the sum to keep the digits.
        const double turned = std::fmod(w.degPerDay * dEmission, 360.0);
        longitude[static_cast<std::size_t>(s)] = reduced360(w.atJ2000Deg + turned - xiDeg);
    }
    return {longitude[0], longitude[1], longitude[2]};
}

DiskPoint featureOnDisk(const EarthFromJupiter& viewer, double longitudeIIDeg, double latitudeDeg) {
    const Vector3 toViewer = unit(viewer.jupiterToEarth);
    const Vector3 pole = rotationPole(viewer.dEmission);
    const double viewerLatitude = std::asin(dot(toViewer, pole));
    const double centralMeridian = centralMeridians(toViewer, viewer.dEmission).systemIIDeg;
    // East of the central meridian (toward the sky's east, where the planet's
    // turn brings features from) for a longitude above it.
    const double east = (longitudeIIDeg - centralMeridian) * radiansPerDegree;
    // The parametric latitude: the point's latitude on the unit sphere that
    // the spheroid becomes when stretched along the pole.
    const double beta =
        std::atan(polarRadiusKm / equatorialRadiusKm * std::tan(latitudeDeg * radiansPerDegree));
    const double towardViewer = std::cos(beta) * std::cos(east) * std::cos(viewerLatitude) +
                                std::sin(beta) * std::sin(viewerLatitude);
    return {-std::cos(beta) * std::sin(east),
            std::sin(beta) * std::cos(viewerLatitude) -
                std::cos(beta) * std::cos(east) * std::sin(viewerLatitude),
            towardViewer > 0.0};
}

std::string TheoryMeridians::modelName() const {
    return "analytical theory (VSOP87 terms), the program's Delta T";
}

}  // namespace vantrel::face
