// SPDX-License-Identifier: GPL-3.0-or-later
// The bound on how fast the views move. Every rate below is an upper bound of
// the magnitude of a derivative with respect to UT; docs/fast-sweep.md gives
// the derivation with the figures.
#include "kov3/states/view_speed_bound.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "ephem/angle_helpers.hpp"
#include "ephem/constants.hpp"
#include "ephem/jupiter_constants.hpp"
#include "ephem/time_units.hpp"
#include "jsats/argument_store.hpp"
#include "jsats/series_tables.hpp"
#include "jsats/series_term.hpp"

namespace vantrel {
namespace {

// The smallest of the K correction's constants, satellite I's.
constexpr double smallestK = satelliteK[0];

// The viewing geometry. The Earth's orbital speed is below 30.3 km/s and
// Jupiter's below 13.8 km/s, and Jupiter is never nearer than 3.9 AU to the
// Earth (perihelion 4.95 AU less the Earth's aphelion 1.017 AU); the Sun view
// is slower. The line of sight therefore turns by at most
// (30.3 + 13.8) km/s / 3.9 AU; the bound takes twice that, for the truncated
// planetary series' own derivative and the light-time retardation of Jupiter.
constexpr double relativeSpeedKmPerSecond = 30.3 + 13.8;
constexpr double nearestDistanceAU = 3.9;
constexpr double lineOfSightRate =
    2.0 * relativeSpeedKmPerSecond * secondsPerDay / (nearestDistanceAU * kmPerAu);  // rad/day
constexpr double distanceRate = relativeSpeedKmPerSecond * secondsPerDay / kmPerAu;  // AU/day
// Jupiter's equator and orbit against the ecliptic of date (I, psi, the
// precession P, OmegaJ, iJ) turn by less than 5 degrees a century together.
constexpr double frameRate = 5.0 * degToRad / daysPerJulianCentury;  // rad/day
// The sky frame turns with Jupiter's longitude and latitude (latitude below
// 2 degrees: at most 2.001 times the line of sight's rate), and the disk frame
// with the projected pole, whose projection is at least 0.99 long (the
// viewers' jovicentric declination stays below 8 degrees).
constexpr double skyRotationRate =
    frameRate + 2.001 * lineOfSightRate + (2.001 * lineOfSightRate + frameRate) / 0.99;
// The views are taken at T - light time with T = UT + Delta T: the light time
// changes by at most distanceRate / c per unit time and Delta T's slope is far
// below 1e-4 of it in the years the check of Delta T admits.
constexpr double timeRateFactor = 1.001;

// The states' tolerance in rho: the single-precision d = x*x + y*y of the
// rounded views is within 4 x 2^-24 of the exact one (rho within half that),
// and the views' double-precision rounding and the chained evaluation's drift
// of one unit in l_i are below 1e-12; views from the fitted planets
// (flagViews) lie within 1e-7 of the full ones.
constexpr double rhoTolerance = 1e-6;
// The time by which two evaluations' instants may be off their minutes'
// distance: Delta T's jump at the window's ends (at most 0.5 s, deltaTSteady),
// its drift and rounding in the window (0.1 s), and the light time's rounding.
constexpr double timeSlackMinutes = 2.0 / 60.0;

// Delta T (seconds) beyond which deltaTSteady refuses a window: up to here its
// single-precision unit is below 0.04 s and its slope below 1.1e4 s a century.
constexpr float largestSteadyDeltaT = 4.0e5F;
constexpr float largestDeltaTStep = 0.5F;

}  // namespace

ArgumentStore argumentRates() {
    ArgumentStore a;
    ArgumentStore b;
    galileanArguments(a, 0.0);
    galileanArguments(b, 1.0 / daysPerJulianCentury);
    ArgumentStore rates;
    // The mean longitudes are reduced to [0, 2pi) and move forward by less
    // than a turn a day.
    for (int i = 1; i <= satelliteCount; ++i) {
        double step = b.meanLongitude(i) - a.meanLongitude(i);
        if (step < 0.0) {
            step += twoPi;
        }
        rates.meanLongitude(i) = step;
        rates.perijove(i) = std::fabs(b.perijove(i) - a.perijove(i));
        rates.node(i) = std::fabs(b.node(i) - a.node(i));
    }
    // Every field but G is linear in time; G carries the principal inequality
    // Gamma, whose rate is below 3e-7 rad/day. A slack of 1e-6 rad/day on
    // every field covers it and the differences' rounding.
    constexpr double slack = 1e-6;
    for (double ArgumentStore::*field :
         {&ArgumentStore::l1, &ArgumentStore::l2, &ArgumentStore::l3, &ArgumentStore::l4,
          &ArgumentStore::pi1, &ArgumentStore::pi2, &ArgumentStore::pi3, &ArgumentStore::pi4,
          &ArgumentStore::omega1, &ArgumentStore::omega2, &ArgumentStore::omega3,
          &ArgumentStore::omega4}) {
        rates.*field += slack;
    }
    for (double ArgumentStore::*field :
         {&ArgumentStore::PhiLambda, &ArgumentStore::psi, &ArgumentStore::G, &ArgumentStore::Gprime,
          &ArgumentStore::PiJ}) {
        rates.*field = std::fabs(b.*field - a.*field) + slack;
    }
    return rates;
}

namespace {

// The largest rate of a series' sum: sum over terms of |coefficient| times
// |bracket| times the sum of |multiplier| x the field's rate.
double seriesRate(std::span<const SeriesTerm> terms, const ArgumentStore& rates) {
    double rate = 0.0;
    for (const SeriesTerm& term : terms) {
        double frequency = 0.0;
        for (std::size_t k = 0; k < term.factorCount; ++k) {
            frequency += std::fabs(term.factors[k].multiplier) * (rates.*term.factors[k].argument);
        }
        rate += std::fabs(term.coefficient) * std::fabs(term.bracket) * frequency;
    }
    return rate;
}

double absoluteSum(std::span<const SeriesTerm> terms) {
    double sum = 0.0;
    for (const SeriesTerm& term : terms) {
        sum += std::fabs(term.coefficient);
    }
    return sum;
}

// Satellite i's bound in Jupiter equatorial radii per minute.
double satelliteBound(int i, const ArgumentStore& baseRates) {
    const SatelliteSeries& series = satelliteSeries(i);
    ArgumentStore rates = baseRates;
    // Sigma_i in radians; the true longitude L_i = l_i + Sigma_i.
    const double sigmaRate = seriesRate(series.longitude, rates) * degToRad;
    const double longitudeRate = rates.meanLongitude(i) + sigmaRate;
    // The latitude series reads L_i in the field l_i and Sigma_i; B = atan(sum)
    // moves no faster than the sum.
    rates.meanLongitude(i) = longitudeRate;
    rates.sigma(i) = sigmaRate;
    const double latitudeRate = seriesRate(series.latitude, rates);
    rates = baseRates;
    const double largestRadius = series.radiusScale * (1.0 + absoluteSum(series.radius));
    const double radiusRate = series.radiusScale * seriesRate(series.radius, rates);

    // Speed in Jupiter's equatorial frame, then in the viewer's sky frame,
    // which turns against it (radii per day).
    const double orbitSpeed = largestRadius * (longitudeRate + latitudeRate) + radiusRate;
    const double skySpeed = orbitSpeed + largestRadius * skyRotationRate;

    // x and y: the stretch of y, the K correction (|Z| sqrt(1 - (X/r)^2) / K
    // moves at most 3 x skySpeed / K) and the perspective factor
    // W = delta / (delta + z / jupiterRadiiPerAu) with its own rate.
    const double depth = largestRadius / (jupiterRadiiPerAu * nearestDistanceAU);
    const double largestW = 1.0 / (1.0 - depth);
    const double wRate = largestW * largestW *
                         (skySpeed / (jupiterRadiiPerAu * nearestDistanceAU) +
                          depth * distanceRate / nearestDistanceAU);
    const double planeSpeed =
        largestW * (poleStretch + 3.0 / smallestK) * skySpeed + poleStretch * largestRadius * wRate;
    // z moves at most skySpeed, which planeSpeed exceeds.
    return timeRateFactor * planeSpeed / minutesPerDay;
}

// How many minutes one view keeps its states, with speed the bound.
long viewQuietMinutes(const Vector3& view, double speed) {
    const double rho = std::hypot(view.x, view.y);
    const double slack = rhoTolerance + speed * timeSlackMinutes;
    const double margin =
        rho > 1.0 ? rho - 1.0 - slack : std::min(1.0 - rho, std::fabs(view.z)) - slack;
    if (!(margin > 0.0)) {
        return 0;
    }
    // The largest n with n x speed < margin.
    const double minutes = std::ceil(margin / speed) - 1.0;
    return minutes >= static_cast<double>(maxQuietMinutes) ? maxQuietMinutes
                                                           : static_cast<long>(minutes);
}

}  // namespace

ViewSpeedBounds viewSpeedBounds() {
    const ArgumentStore rates = argumentRates();
    ViewSpeedBounds bounds{};
    for (int i = 1; i <= satelliteCount; ++i) {
        bounds.perMinute[i - 1] = satelliteBound(i, rates);
    }
    return bounds;
}

long satelliteQuietMinutes(const Vector3& earthView, const Vector3& sunView, double perMinute) {
    return std::min({maxQuietMinutes, viewQuietMinutes(earthView, perMinute),
                     viewQuietMinutes(sunView, perMinute)});
}

long quietMinutes(const InstantViews& views, const ViewSpeedBounds& bounds) {
    long quiet = maxQuietMinutes;
    for (int k = 0; k < satelliteCount; ++k) {
        quiet = std::min(quiet, satelliteQuietMinutes(views.earthViews[k], views.sunViews[k],
                                                      bounds.perMinute[k]));
    }
    return quiet;
}

bool deltaTSteady(float deltaTStart, float deltaTEnd) {
    return std::fabs(deltaTStart) <= largestSteadyDeltaT &&
           std::fabs(deltaTEnd) <= largestSteadyDeltaT &&
           std::fabs(deltaTEnd - deltaTStart) <= largestDeltaTStep;
}

}  // namespace vantrel
