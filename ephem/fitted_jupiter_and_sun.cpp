// SPDX-License-Identifier: GPL-3.0-or-later
// Jupiter's and the Sun's geocentric places from fits of the heliocentric
// series, with the bound of their distance from the places summed in full.
#include "ephem/fitted_jupiter_and_sun.hpp"

#include <algorithm>
#include <cmath>

#include "ephem/angle_helpers.hpp"
#include "ephem/constants.hpp"
#include "ephem/planet_position.hpp"

namespace vantrel {

namespace {

constexpr double u = unitRoundoff;
// geocentricPosition's result against the exact difference of its inputs:
// two spherical-to-rectangular conversions (sines and cosines within an ulp,
// two products each), the difference, and back to spherical (a root and two
// arctangents), relative to the lengths involved; with room to spare.
constexpr double conversionRoundings = 64.0;
// Jupiter's heliocentric speed is at most 13.7 km/s (at perihelion), 0.0079
// AU/day; taken as 0.01.
constexpr double jupiterSpeedAUPerDay = 0.01;
// T beyond which no span is fitted (a million years).
constexpr double largestCenturies = 1e4;

}  // namespace

// A planet's heliocentric position from a fit, its longitude reduced as
// heliocentricPosition reduces it, and how far the point may lie from the one
// heliocentricPosition gives, in AU.
struct FittedJupiterAndSun::BoundedPlace {
    SphericalPos position;
    double bound;
};

JupiterAndSun FittedJupiterAndSun::geocentric(double jdUT) const {
    return jupiterAndSunGeocentric(store_, jdUT);
}

std::optional<FittedJupiterAndSun::BoundedPlace> FittedJupiterAndSun::placeAt(PlanetFits& fits,
                                                                              int16_t planet,
                                                                              double spanDays,
                                                                              double T) const {
    if (!(std::fabs(T) < largestCenturies)) {
        return std::nullopt;
    }
    const long span = static_cast<long>(std::floor(T * daysPerJulianCentury / spanDays));
    auto found = std::find_if(fits.fits.begin(), fits.fits.end(),
                              [span](const SpanFit& f) { return f.span == span; });
    if (found == fits.fits.end()) {
        const double start = static_cast<double>(span) * spanDays / daysPerJulianCentury;
        const double end = static_cast<double>(span + 1) * spanDays / daysPerJulianCentury;
        SpanFit made{span, fitPlanet(store_, planet, start, end)};
        if (fits.fits.size() < keptFits) {
            fits.fits.push_back(made);
            found = fits.fits.end() - 1;
        } else {
            found = fits.fits.begin() + static_cast<long>(fits.next);
            *found = made;
            fits.next = (fits.next + 1) % keptFits;
        }
    }
    const PlanetFit& fit = found->fit;
    if (T < fit.middle - fit.halfWidth || T > fit.middle + fit.halfWidth) {
        return std::nullopt;  // the span's ends rounded inward
    }
    const SphericalPos fitted = fittedPosition(fit, T);
    // The fit's bound holds up to whole turns of longitude; the reduction adds
    // its own rounding (the multiple of 2pi formed and subtracted).
    const double angle =
        std::max(fit.bounds[0] + 4.0 * u * (std::fabs(fitted.lon) + twoPi), fit.bounds[1]);
    // Two points (r, l, b) and (r', l', b') lie at most
    // |r - r'| + r (|l - l'| + |b - b'|) apart, r the larger radius.
    const double bound = fit.bounds[2] + (fitted.radius + fit.bounds[2]) * 2.0 * angle;
    if (!std::isfinite(bound)) {
        return std::nullopt;
    }
    return BoundedPlace{{reduceAngle(fitted.lon), fitted.lat, fitted.radius}, bound};
}

std::optional<BoundedJupiterAndSun> FittedJupiterAndSun::boundedGeocentric(double jdUT) const {
    const double T = dynamicalCenturiesOfUT(jdUT);
    const std::lock_guard<std::mutex> lock(mutex_);
    const std::optional<BoundedPlace> earth = placeAt(earth_, earthPlanet, earthSpanDays, T);
    const std::optional<BoundedPlace> jupiterNow =
        placeAt(jupiter_, jupiterPlanet, jupiterSpanDays, T);
    if (!earth || !jupiterNow) {
        return std::nullopt;
    }
    const double distance = geocentricPosition(jupiterNow->position, earth->position).radius;
    const double distanceBound =
        jupiterNow->bound + earth->bound +
        conversionRoundings * u * (jupiterNow->position.radius + earth->position.radius + distance);
    const double lightTime = distance * lightDaysPerAU;
    const double thenT = T - lightTime / daysPerJulianCentury;
    const std::optional<BoundedPlace> jupiterThen =
        placeAt(jupiter_, jupiterPlanet, jupiterSpanDays, thenT);
    if (!jupiterThen) {
        return std::nullopt;
    }
    // The two computations take Jupiter at retarded instants apart by the
    // distance's bound in light time and the rounding of the retarded T (a
    // few ulps of T): Jupiter's motion between them, and the summed series'
    // rounding at each (each within the fit's bound, hence the fit's bound
    // twice).
    const double retardedDays =
        distanceBound * lightDaysPerAU + 4.0 * u * std::fabs(T) * daysPerJulianCentury;
    const SphericalPos jupiter = geocentricPosition(jupiterThen->position, earth->position);
    const double jupiterBound =
        2.0 * jupiterThen->bound + jupiterSpeedAUPerDay * retardedDays + earth->bound +
        conversionRoundings * u *
            (jupiterThen->position.radius + earth->position.radius + jupiter.radius);
    // The Sun is the Earth reversed; the half turn's reduction rounds once more.
    const SphericalPos& e = earth->position;
    const SphericalPos sun{reduceAngle(e.lon + pi), -e.lat, e.radius};
    const double sunBound = earth->bound + 4.0 * u * twoPi * e.radius;
    return BoundedJupiterAndSun{JupiterAndSun{T, jupiter, sun}, jupiterBound, sunBound};
}

}  // namespace vantrel
