// SPDX-License-Identifier: GPL-3.0-or-later
// Precession of J2000 vectors to the mean equator of date, and the ecliptic.
#include "ephem/precession.hpp"

#include <cmath>

#include "ephem/angle_helpers.hpp"

namespace vantrel {

namespace {

// Turns vectors between the J2000 equator and the mean equator of date, and from an equator to the
// ecliptic. Both precession functions build the same matrix from the three angles of
// precessionAngles; one multiplies by it, the other by its transpose, so a changed element must
// change in both. At T = 0 the angles vanish and the vector comes back as it was.
constexpr double arcsecondsToRadians = degToRad / 3600.0;

// The polynomial c1 t + c2 t^2 + c3 t^3 of arcseconds, in radians.
double angle(double c1, double c2, double c3, double t) {
    return ((c3 * t + c2) * t + c1) * t * arcsecondsToRadians;
}

}  // namespace

PrecessionAngles precessionAngles(double T) {
    // For T = 1, zeta is 2306.2181 + 0.30188 + 0.017998 = 2306.538 arcseconds, about 0.64 degrees.
    return {angle(2306.2181, 0.30188, 0.017998, T), angle(2306.2181, 1.09468, 0.018203, T),
            angle(2004.3109, -0.42665, -0.041833, T)};
}

Vector3 precessFromJ2000(const Vector3& v, double T) {
    const auto [zeta, z, theta] = precessionAngles(T);
    const double cz = std::cos(zeta), sz = std::sin(zeta);
    const double cZ = std::cos(z), sZ = std::sin(z);
    const double ct = std::cos(theta), st = std::sin(theta);
    return Vector3{(cz * ct * cZ - sz * sZ) * v.x + (-sz * ct * cZ - cz * sZ) * v.y - st * cZ * v.z,
                   (cz * ct * sZ + sz * cZ) * v.x + (-sz * ct * sZ + cz * cZ) * v.y - st * sZ * v.z,
                   cz * st * v.x - sz * st * v.y + ct * v.z};
}

Vector3 precessToJ2000(const Vector3& v, double T) {
    const auto [zeta, z, theta] = precessionAngles(T);
    const double cz = std::cos(zeta), sz = std::sin(zeta);
    const double cZ = std::cos(z), sZ = std::sin(z);
    const double ct = std::cos(theta), st = std::sin(theta);
    return Vector3{
        (cz * ct * cZ - sz * sZ) * v.x + (cz * ct * sZ + sz * cZ) * v.y + cz * st * v.z,
        (-sz * ct * cZ - cz * sZ) * v.x + (-sz * ct * sZ + cz * cZ) * v.y - sz * st * v.z,
        -st * cZ * v.x - st * sZ * v.y + ct * v.z};
}

// A turn about the shared x axis: the ecliptic's pole, (0, -s, c) in equatorial axes, comes out as
// (0, 0, 1).
Vector3 equatorToEcliptic(const Vector3& v, double obliquity) {
    const double c = std::cos(obliquity);
    const double s = std::sin(obliquity);
    return Vector3{v.x, c * v.y + s * v.z, -s * v.y + c * v.z};
}

}  // namespace vantrel
