// SPDX-License-Identifier: GPL-3.0-or-later
// Geocentric Jupiter and Sun of date from the Swiss Ephemeris.
#include "kov3/states/precise_jupiter_and_sun.hpp"

#include <cmath>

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

}  // namespace

PreciseJupiterAndSun::PreciseJupiterAndSun(const std::string& ephemerisPath)
    : ephemeris_(ephemerisPath, PlanetFiles::Required) {}

JupiterAndSun PreciseJupiterAndSun::geocentric(double jdUT) const {
    const double jdTT = jdUT + ephemeris_.observedDeltaT(jdUT) / secondsPerDay;
    const double T = julianCenturies(jdTT);
    const Vector3 earth = ephemeris_.heliocentric(ReferenceBody::Earth, jdTT);
    Vector3 toJupiter = difference(ephemeris_.heliocentric(ReferenceBody::Jupiter, jdTT), earth);
    for (int iteration = 0; iteration < 2; ++iteration) {
        const double lightDays = length(toJupiter) / speedOfLightKmPerS / secondsPerDay;
        toJupiter =
            difference(ephemeris_.heliocentric(ReferenceBody::Jupiter, jdTT - lightDays), earth);
    }
    const Vector3 toSun{-earth.x, -earth.y, -earth.z};
    return JupiterAndSun{T, eclipticOfDate(toJupiter, T), eclipticOfDate(toSun, T)};
}

}  // namespace vantrel
