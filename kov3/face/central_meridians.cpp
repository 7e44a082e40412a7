// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/face/central_meridians.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "ephem/constants.hpp"
#include "ephem/delta_t.hpp"
#include "ephem/galilean_satellites.hpp"
#include "ephem/julian_day.hpp"
#include "ephem/planet_position.hpp"
#include "ephem/precession.hpp"
#include "ephem/sky_coordinates.hpp"
#include "ephem/time_units.hpp"
#include "kov3/face/jupiter_rotation.hpp"

namespace vantrel::face {
namespace {

// Finds which longitudes of Jupiter face the Earth at a given moment and where a surface feature
// then appears on the disk. TheoryMeridians::earthAt gives the vector from Jupiter to the Earth,
// on J2000 axes, with the time the light left Jupiter. centralMeridians measures that vector
// against the planet's pole and equator at that time, and featureOnDisk builds on its System II
// result. Vector and time belong together: pairing the vector with the time of observation would
// turn the planet too far by the light time.
constexpr double degreesPerRadian = 180.0 / std::numbers::pi;
constexpr double radiansPerDegree = std::numbers::pi / 180.0;
// Light time for one astronomical unit, in days (Meeus, Astronomical
// Algorithms, 2nd ed., ch. 33).
constexpr double lightDaysPerAu = 0.0057755183;

double dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The order of the factors sets the sign: pole x node points 90 degrees ahead of the node in the
// sense of rotation, while node x pole would mirror the longitudes.
Vector3 cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// fmod keeps the sign of its argument, so -30 stays -30 and needs the added turn to become 330.
double reduced360(double degrees) {
    const double r = std::fmod(degrees, 360.0);
    return r < 0.0 ? r + 360.0 : r;
}

Vector3 rectangular(const SphericalPos& p) {
    return {p.radius * std::cos(p.lat) * std::cos(p.lon),
            p.radius * std::cos(p.lat) * std::sin(p.lon), p.radius * std::sin(p.lat)};
}

// The turn of a vector (not of the axes) by angle a about the x axis.
Vector3 turnedAboutX(const Vector3& v, double a) {
    return {v.x, std::cos(a) * v.y - std::sin(a) * v.z, std::sin(a) * v.y + std::cos(a) * v.z};
}

// The vector must not be zero, as its length is the divisor.
Vector3 unit(const Vector3& v) {
    const double length = std::sqrt(dot(v, v));
    return {v.x / length, v.y / length, v.z / length};
}

}  // namespace

EarthFromJupiter TheoryMeridians::earthAt(double jdUT) const {
    const TermStore& store = store_;
    // deltaT is in seconds and is added to UT to get TT, the time scale used for the planets'
    // positions.
    const double jdTT = jdUT + deltaT(julianCenturies(jdUT)) / secondsPerDay;
    const double T = julianCenturies(jdTT);
    const Vector3 earthAt = rectangular(heliocentricPosition(store, earthPlanet, T));
    double lightDays = 0.0;
    Vector3 toEarth{};
    // Light time depends on the distance, and the distance on where Jupiter was when the light
    // left. The first pass takes a light time of zero; each later one moves Jupiter back by the
    // previous result. At 5 AU that is about 0.029 days. The Earth stays at the time of
    // observation throughout.
    for (int pass = 0; pass < 3; ++pass) {
        const Vector3 jupiterAt = rectangular(
            heliocentricPosition(store, jupiterPlanet, T - lightDays / daysPerJulianCentury));
        toEarth = {earthAt.x - jupiterAt.x, earthAt.y - jupiterAt.y, earthAt.z - jupiterAt.z};
        lightDays = std::sqrt(dot(toEarth, toEarth)) * lightDaysPerAu;
    }
    // The order matters: the vector goes from the ecliptic to the equator of date first, because
    // the precession that follows works between equators.
    const Vector3 onEquatorOfDate = turnedAboutX(toEarth, meanObliquity(T));
    return {precessToJ2000(onEquatorOfDate, T), jdTT - lightDays - j2000};
}

CentralMeridians centralMeridians(const Vector3& jupiterToViewer, double dEmission) {
    const Vector3 pole = rotationPole(dEmission);
    const Vector3 node = equatorNode(pole);
    const Vector3 ninetyEast = cross(pole, node);
    // The angle of the viewer from the node, measured in the equator's plane. Both dot products
    // grow with the vector's length, which cancels in atan2, so the vector may be in AU or of unit
    // length.
    const double xiDeg =
        std::atan2(dot(jupiterToViewer, ninetyEast), dot(jupiterToViewer, node)) * degreesPerRadian;
    std::array<double, rotationSystemCount> longitude{};
    for (int s = 0; s < rotationSystemCount; ++s) {
        const PrimeMeridian& w = primeMeridians[static_cast<std::size_t>(s)];
        // The rate's whole turns are dropped before the sum to keep the digits.
        const double turned = std::fmod(w.degPerDay * dEmission, 360.0);
        // The meridian's angle from the node less the viewer's: with 10 and 40 degrees the result
        // is -30, reduced to 330.
        longitude[static_cast<std::size_t>(s)] = reduced360(w.atJ2000Deg + turned - xiDeg);
    }
    return {longitude[0], longitude[1], longitude[2]};
}

DiskPoint featureOnDisk(const EarthFromJupiter& viewer, double longitudeIIDeg, double latitudeDeg) {
    // Unit length is required here, since the dot product with the pole goes straight into asin.
    const Vector3 toViewer = unit(viewer.jupiterToEarth);
    const Vector3 pole = rotationPole(viewer.dEmission);
    const double viewerLatitude = std::asin(dot(toViewer, pole));
    const double centralMeridian = centralMeridians(toViewer, viewer.dEmission).systemIIDeg;
    // East of the central meridian (toward the sky's east, where the planet's
    // turn brings features from) for a longitude above it.
    const double east = (longitudeIIDeg - centralMeridian) * radiansPerDegree;
    // The parametric latitude: the point's latitude on the unit sphere that
    // the spheroid becomes when stretched along the pole.
    const double beta = std::atan(jupiterPolarRadiusKm / jupiterEquatorialRadiusKm *
                                  std::tan(latitudeDeg * radiansPerDegree));
    // The cosine of the angle between the point and the viewer on the stretched sphere. It is 1 at
    // the centre of the disk, 0 on the limb and negative on the far side; a point exactly on the
    // limb counts as hidden.
    const double towardViewer = std::cos(beta) * std::cos(east) * std::cos(viewerLatitude) +
                                std::sin(beta) * std::sin(viewerLatitude);
    // The minus sign puts longitudes above the central meridian at negative x: a point on the
    // equator 30 degrees above it lies at x = -0.5.
    return {-std::cos(beta) * std::sin(east),
            std::sin(beta) * std::cos(viewerLatitude) -
                std::cos(beta) * std::cos(east) * std::sin(viewerLatitude),
            towardViewer > 0.0};
}

// Gives a - b by the shorter way round, above -180 and up to 180. 350 and 10 give 340, hence -20;
// 10 and 350 give 20. A difference of exactly half a turn comes out as +180 in either order.
double longitudeDifferenceDeg(double a, double b) {
    double r = std::fmod(a - b, 360.0);
    if (r > 180.0) {
        r -= 360.0;
    }
    if (r <= -180.0) {
        r += 360.0;
    }
    return r;
}

std::string TheoryMeridians::modelName() const {
    return "analytical theory (VSOP87 terms), the program's Delta T";
}

}  // namespace vantrel::face
