// SPDX-License-Identifier: GPL-3.0-or-later
// Satellite coordinates: from Jupiter's equator to the ecliptic of date, and
// from there to Jupiter's disk as seen from the Earth or the Sun.
#include "jsats/satellite_position.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "ephem/angle_helpers.hpp"
#include "ephem/jupiter_constants.hpp"
#include "jsats/jovicentric_position.hpp"
#include "jsats/rotate.hpp"
#include "jsats/single_degrees.hpp"

namespace vantrel {
namespace {

// Julian centuries from B1950.0 (JDE 2433282.4235) to J2000.
constexpr double centuriesB1950ToJ2000 = 0.5000020944558512;

void checkSatellite(int16_t satellite, const char* routine) {
    if (satellite < 1 || satellite > poleSatellite) {
        throw std::invalid_argument(std::string(routine) + ": satellite number " +
                                    std::to_string(satellite) + " is outside 1 to 5");
    }
}

// The four turns from Jupiter's equator to the ecliptic of date, in order:
// I about x, Phi about z, iJ about x, OmegaJ about z.
void turnToEcliptic(const EquatorTurns& turns, Vector3& rect) {
    rotateX(rect, turns.cosines[0], turns.sines[0], rect);
    rotateZ(rect, turns.cosines[1], turns.sines[1], rect);
    rotateX(rect, turns.cosines[2], turns.sines[2], rect);
    rotateZ(rect, turns.cosines[3], turns.sines[3], rect);
}

// Inclination of Jupiter's equator to its orbit.
double equatorInclination(double T) {
    return singleDegrees(3.120262f) + singleDegrees(0.0006f) * T;
}

// Longitude of the ascending node of Jupiter's orbit on the ecliptic of date.
double orbitNode(double T) {
    const double T2 = T * T;
    const double T3 = T2 * T;
    return 100.464441 * degToRad + singleDegrees(1.020955f) * T + (0.00040117 * degToRad) * T2 +
           (0.000000569 * degToRad) * T3;
}

// Inclination of Jupiter's orbit on the ecliptic of date.
double orbitInclination(double T) {
    const double T2 = T * T;
    const double T3 = T2 * T;
    return singleDegrees(1.30327f) - (0.0054966 * degToRad) * T + (0.00000465 * degToRad) * T2 -
           (0.000000004 * degToRad) * T3;
}

// Precession in longitude from B1950.0 to the instant.
double precessionFromB1950(double T) {
    const double T1950 = T + centuriesB1950ToJ2000;
    return (1.3966626 * degToRad) * T1950 + (0.0003088 * degToRad) * (T1950 * T1950);
}

// The satellite in Jupiter's equatorial frame, x toward the node psi.
Vector3 equatorialRect(ArgumentStore& store, int16_t satellite, double T) {
    if (satellite == poleSatellite) {
        return Vector3{0.0, 0.0, 1.0};
    }
    const SphericalPos orbit = jovicentricPosition(store, satellite, T);
    return sphericalToRect(SphericalPos{orbit.lon - store.psi, orbit.lat, orbit.radius});
}

// From the ecliptic of date to the viewer's sky frame: X west, Y north, Z away.
void toViewerSky(const Vector3& rect, const SkyTurns& turns, Vector3& sky) {
    rotateZ(rect, turns.cosAzimuth, turns.sinAzimuth, sky);
    const double along = sky.y;
    sky.y = sky.z;
    sky.z = along;
    rotateX(sky, turns.cosLatitude, turns.sinLatitude, sky);
}

bool sameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// Shift toward the west by |Z| sqrt(1 - (X/r)^2) / K.
double kCorrection(const Vector3& sky, double r, int16_t satellite) {
    const double ratio = sky.x / r;
    const double rootArgument = 1.0 - ratio * ratio;
    const double root = rootArgument > 0.0 ? std::sqrt(rootArgument) : 0.0;
    return std::fabs(sky.z) * root / satelliteK[static_cast<std::size_t>(satellite - 1)];
}

}  // namespace

EquatorTurns equatorTurns(const ArgumentStore& store, double T) {
    const double inclination = equatorInclination(T);
    const double OmegaJ = orbitNode(T);
    const double node = store.psi + precessionFromB1950(T) - OmegaJ;
    const double orbit = orbitInclination(T);
    return EquatorTurns{T,
                        store.psi,
                        {std::cos(inclination), std::cos(node), std::cos(orbit), std::cos(OmegaJ)},
                        {std::sin(inclination), std::sin(node), std::sin(orbit), std::sin(OmegaJ)}};
}

void satelliteRect(ArgumentStore& store, int16_t satellite, double T, Vector3& rect) {
    checkSatellite(satellite, "satelliteRect");
    rect = equatorialRect(store, satellite, T);
    turnToEcliptic(equatorTurns(store, T), rect);
}

void satelliteRect(ArgumentStore& store, int16_t satellite, double T, const EquatorTurns& turns,
                   Vector3& rect) {
    checkSatellite(satellite, "satelliteRect");
    rect = equatorialRect(store, satellite, T);
    if (sameBits(turns.T, T) && sameBits(turns.psi, store.psi)) {
        turnToEcliptic(turns, rect);
    } else {
        turnToEcliptic(equatorTurns(store, T), rect);
    }
}

SkyTurns skyTurns(const SphericalPos& jupiter) {
    const double a = halfPi - jupiter.lon;
    return SkyTurns{std::cos(a), std::sin(a), std::cos(jupiter.lat), std::sin(jupiter.lat)};
}

void satelliteApparent(int16_t satellite, const Vector3& rect, const SphericalPos& jupiter,
                       const Vector3& pole, int16_t oblate, Vector3& result) {
    satelliteApparent(satellite, rect, jupiter, skyTurns(jupiter), pole, oblate, result);
}

void satelliteApparent(int16_t satellite, const Vector3& rect, const SphericalPos& jupiter,
                       const SkyTurns& turns, const Vector3& pole, int16_t oblate,
                       Vector3& result) {
    checkSatellite(satellite, "satelliteApparent");
    if (satellite == poleSatellite) {
        toViewerSky(rect, turns, result);
        return;
    }
    const double poleX = pole.x;
    const double poleY = pole.y;
    const double r = std::sqrt(rect.x * rect.x + rect.y * rect.y + rect.z * rect.z);
    toViewerSky(rect, turns, result);

    const double d = std::sqrt(poleX * poleX + poleY * poleY);
    rotateZ(result, poleY / d, poleX / d, result);
    if (oblate != 0) {
        result.y *= poleStretch;
    }
    result.x += kCorrection(result, r, satellite);

    const double delta = jupiter.radius;
    const double W = delta / (delta + result.z / jupiterRadiiPerAu);
    result.x *= W;
    result.y *= W;
}

}  // namespace vantrel
