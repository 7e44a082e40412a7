// SPDX-License-Identifier: GPL-3.0-or-later
// Geocentric Jupiter and Sun of date from the Swiss Ephemeris, in full and
// from the checked fits of its positions.
#include "kov3/states/precise_jupiter_and_sun.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "ephem/angle_helpers.hpp"
#include "ephem/julian_day.hpp"
#include "ephem/precession.hpp"
#include "ephem/sky_coordinates.hpp"
#include "ephem/time_units.hpp"

namespace vantrel {

namespace {

Vector3 difference(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

double length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// A geocentric ICRS vector in km as a position on the ecliptic of date, in AU.
SphericalPos eclipticOfDate(const Vector3& icrsKm, double T) {
    const Vector3 ofDate = equatorToEcliptic(precessFromJ2000(icrsKm, T), meanObliquity(T));
    SphericalPos position = rectToSpherical(ofDate);
    position.lon = reduceAngle(position.lon);
    position.radius /= kmPerAu;
    return position;
}

// The geocentric vectors of one instant, before their conversion.
struct GeocentricVectors {
    double jdTT;
    Vector3 earth;      // heliocentric, km
    Vector3 toJupiter;  // Jupiter at its light-time instant, from the Earth, km
};

GeocentricVectors geocentricVectors(const BodyPositions& positions, double jdUT) {
    const double jdTT = jdUT + positions.observedDeltaT(jdUT) / secondsPerDay;
    const Vector3 earth = positions.heliocentric(ReferenceBody::Earth, jdTT);
    Vector3 toJupiter = difference(positions.heliocentric(ReferenceBody::Jupiter, jdTT), earth);
    for (int iteration = 0; iteration < 2; ++iteration) {
        const double lightDays = length(toJupiter) / speedOfLightKmPerS / secondsPerDay;
        toJupiter =
            difference(positions.heliocentric(ReferenceBody::Jupiter, jdTT - lightDays), earth);
    }
    return {jdTT, earth, toJupiter};
}

JupiterAndSun placesOf(const GeocentricVectors& v) {
    const double T = julianCenturies(v.jdTT);
    const Vector3 toSun{-v.earth.x, -v.earth.y, -v.earth.z};
    return JupiterAndSun{T, eclipticOfDate(v.toJupiter, T), eclipticOfDate(toSun, T)};
}

constexpr double u = std::numeric_limits<double>::epsilon() / 2.0;
// Jupiter's centre moves at most 13.7 km/s about the Sun (at perihelion) and
// under 0.01 km/s about the system's barycentre; taken as 15.
constexpr double jupiterSpeedKmPerS = 15.0;
// The rounding of eclipticOfDate's rotations, conversion to spherical and
// reduction of the longitude, relative to the lengths involved, in each of
// the two computations compared; with room to spare.
constexpr double conversionRoundings = 64.0;

}  // namespace

PreciseJupiterAndSun::PreciseJupiterAndSun(const std::string& ephemerisPath,
                                           std::shared_ptr<SharedFits> sharedFits)
    : ephemeris_(ephemerisPath, PlanetFiles::Required),
      fitted_(ephemeris_, std::move(sharedFits)) {}

JupiterAndSun PreciseJupiterAndSun::geocentric(double jdUT) const {
    return placesOf(geocentricVectors(ephemeris_, jdUT));
}

std::optional<BoundedJupiterAndSun> PreciseJupiterAndSun::boundedGeocentric(double jdUT) const {
    GeocentricVectors v{};
    try {
        v = geocentricVectors(fitted_, jdUT);
    } catch (const ReferenceDataError&) {
        return std::nullopt;
    }
    const double e = fittedPositionKm;
    const double earthLength = length(v.earth);
    const double distance = length(v.toJupiter);
    // Each iteration's distance lies within both positions' bounds and its
    // rounding of the library's; the light time and so the retarded instant
    // by that over c, and by the rounding of jdTT - light time (an ulp of
    // each result).
    const double distanceKm = 2.0 * e + conversionRoundings * u * (earthLength + 2.0 * distance);
    const double retardedSeconds =
        distanceKm / speedOfLightKmPerS + 2.0 * u * std::fabs(v.jdTT) * secondsPerDay;
    const double jupiterKm = 2.0 * e + jupiterSpeedKmPerS * retardedSeconds +
                             conversionRoundings * u * (earthLength + 2.0 * distance);
    const double sunKm = e + conversionRoundings * u * earthLength;
    if (!std::isfinite(jupiterKm) || !std::isfinite(sunKm)) {
        return std::nullopt;
    }
    return BoundedJupiterAndSun{placesOf(v), jupiterKm / kmPerAu, sunKm / kmPerAu};
}

}  // namespace vantrel
