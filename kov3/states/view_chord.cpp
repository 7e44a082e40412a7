// SPDX-License-Identifier: GPL-3.0-or-later
// The bound on how far the views depart from their chord over a minute. Every
// rate and acceleration below bounds the magnitude of a derivative with
// respect to T; docs/fast-sweep.md gives the derivation with the figures.
#include "kov3/states/view_chord.hpp"

#include <cmath>
#include <span>

#include "ephem/angle_helpers.hpp"
#include "ephem/constants.hpp"
#include "ephem/jupiter_constants.hpp"
#include "ephem/time_units.hpp"
#include "jsats/argument_store.hpp"
#include "jsats/series_tables.hpp"
#include "jsats/series_term.hpp"
#include "kov3/states/view_speed_bound.hpp"
#include "kov3/sweep/event_rules.hpp"

namespace vantrel {
namespace {

// The viewing geometry, as the views' speed bound takes it: the Earth's and
// Jupiter's orbital speeds (30.3 and 13.8 km/s) together, Jupiter never
// nearer than 3.9 AU, the line of sight's rate doubled for the truncated
// planetary series' own derivative and the light-time retardation.
constexpr double nearestDistanceAU = 3.9;
constexpr double relativeSpeed = (30.3 + 13.8) * secondsPerDay / kmPerAu;  // AU/day
// The Sun's pull on the Earth (at 0.983 AU at the nearest) and on Jupiter (at
// 4.95 AU) together, GM of the Sun 2.9591e-4 AU^3/day^2.
constexpr double relativeAcceleration = 2.9591e-4 * (1.0 / (0.983 * 0.983) + 1.0 / (4.95 * 4.95));
constexpr double lineOfSightRate = 2.0 * relativeSpeed / nearestDistanceAU;  // rad/day
// The direction u = D / |D| of Jupiter from the viewer turns with
// |u''| <= 2 |D''| / delta + 5 |D'|^2 / delta^2; doubled as the rate is.
constexpr double lineOfSightAcceleration =
    2.0 * (2.0 * relativeAcceleration / nearestDistanceAU +
           5.0 * relativeSpeed * relativeSpeed / (nearestDistanceAU * nearestDistanceAU));
// The distance's second derivative: |D''| + |D'|^2 / delta, doubled.
constexpr double distanceAcceleration =
    2.0 * (relativeAcceleration + relativeSpeed * relativeSpeed / nearestDistanceAU);
// Jupiter's equator and orbit against the ecliptic of date turn by less than
// 5 degrees a century together.
constexpr double frameRate = 5.0 * degToRad / daysPerJulianCentury;
// The frames from Jupiter's equator to the disk: the equator's turns, the sky
// frame with Jupiter's longitude and latitude (latitude below 2 degrees), the
// disk frame with the projected pole (at least 0.99 long). A chain of turns
// with angular rates w_j and angular accelerations a_j has a first derivative
// of at most sum w_j and a second of at most sum a_j + (sum w_j)^2.
constexpr double frameTurnRate =
    frameRate + 2.001 * lineOfSightRate + (2.001 * lineOfSightRate + frameRate) / 0.99;
constexpr double frameTurnAcceleration =
    4.0 * (lineOfSightAcceleration + frameTurnRate * frameTurnRate);
// T - light time against T: its rate is within 1.5e-4 of 1 and its second
// derivative is the distance's times the light time per AU.
constexpr double retardedRate = 1.001;
constexpr double retardedCurvature = distanceAcceleration * 0.0057755183;  // per day
// The light time (below 2^-19 centuries, Jupiter never farther than 6.5 AU)
// is rounded to single precision: within 2^-43 centuries of the exact one,
// its double-precision forming included.
const double lightTimeStepDays = std::ldexp(1.0, -43) * daysPerJulianCentury;
// The arguments are formed from T within a few units in the last place of
// their days from the theory's epoch, with room: 64 u (|t| + 1e5 days) as a
// time, which the views' rate turns into a distance; plus 1e-10 radii for the
// rounding of the sums and the turns.
constexpr double argumentTimeUnits = 64.0 * 0x1p-53;
constexpr double argumentTimeFloorDays = 1e5;
constexpr double epochOffsetDays = 8544.5;
constexpr double viewsRounding = 1e-10;

// The longest span a chord is used over: a minute and Delta T's largest jump.
constexpr double longestChordDays = 120.0 / secondsPerDay;

// Every field is linear in time but G, whose principal inequality Gamma has a
// second derivative below 1e-11 rad/day^2, and l_i where it holds L_i.
ArgumentStore fieldAccelerations() {
    constexpr double slack = 1e-9;
    ArgumentStore accelerations;
    for (double ArgumentStore::*field :
         {&ArgumentStore::l1,     &ArgumentStore::l2,        &ArgumentStore::l3,
          &ArgumentStore::l4,     &ArgumentStore::Sigma1,    &ArgumentStore::Sigma2,
          &ArgumentStore::Sigma3, &ArgumentStore::Sigma4,    &ArgumentStore::pi1,
          &ArgumentStore::pi2,    &ArgumentStore::pi3,       &ArgumentStore::pi4,
          &ArgumentStore::omega1, &ArgumentStore::omega2,    &ArgumentStore::omega3,
          &ArgumentStore::omega4, &ArgumentStore::PhiLambda, &ArgumentStore::psi,
          &ArgumentStore::G,      &ArgumentStore::Gprime,    &ArgumentStore::PiJ}) {
        accelerations.*field = slack;
    }
    return accelerations;
}

// A series' largest rate and second derivative: a term c f(b phi) with
// |phi'| <= w and |phi''| <= a moves at most |c| |b| w and accelerates at
// most |c| |b| (b w^2 + a).
struct SeriesBounds {
    double rate;
    double acceleration;
};

SeriesBounds seriesBounds(std::span<const SeriesTerm> terms, const ArgumentStore& rates,
                          const ArgumentStore& accelerations) {
    SeriesBounds bounds{0.0, 0.0};
    for (const SeriesTerm& term : terms) {
        double frequency = 0.0;
        double sweep = 0.0;
        for (std::size_t k = 0; k < term.factorCount; ++k) {
            const double multiplier = std::fabs(term.factors[k].multiplier);
            frequency += multiplier * (rates.*term.factors[k].argument);
            sweep += multiplier * (accelerations.*term.factors[k].argument);
        }
        const double scale = std::fabs(term.coefficient) * std::fabs(term.bracket);
        bounds.rate += scale * frequency;
        bounds.acceleration += scale * (std::fabs(term.bracket) * frequency * frequency + sweep);
    }
    return bounds;
}

double absoluteSum(std::span<const SeriesTerm> terms) {
    double sum = 0.0;
    for (const SeriesTerm& term : terms) {
        sum += std::fabs(term.coefficient);
    }
    return sum;
}

// Satellite i's bounds: its motion in Jupiter's equatorial frame, turned into
// the disk frame, then the perspective factor and the K correction.
void satelliteBounds(int i, const ArgumentStore& baseRates, const ArgumentStore& baseAccelerations,
                     const ViewSpeedBounds& speeds, ViewChordBounds& bounds) {
    const SatelliteSeries& series = satelliteSeries(i);
    ArgumentStore rates = baseRates;
    ArgumentStore accelerations = baseAccelerations;
    const SeriesBounds sigma = seriesBounds(series.longitude, rates, accelerations);
    const double sigmaRate = sigma.rate * degToRad;
    const double sigmaAcceleration = sigma.acceleration * degToRad;
    // L_i = l_i + Sigma_i; the latitude series reads L_i and Sigma_i.
    const double longitudeRate = rates.meanLongitude(i) + sigmaRate;
    const double longitudeAcceleration = accelerations.meanLongitude(i) + sigmaAcceleration;
    rates.meanLongitude(i) = longitudeRate;
    rates.sigma(i) = sigmaRate;
    accelerations.meanLongitude(i) = longitudeAcceleration;
    accelerations.sigma(i) = sigmaAcceleration;
    const SeriesBounds tangent = seriesBounds(series.latitude, rates, accelerations);
    // B = atan(S): |B'| <= |S'|, |B''| <= |S''| + |S'|^2.
    const double latitudeRate = tangent.rate;
    const double latitudeAcceleration = tangent.acceleration + tangent.rate * tangent.rate;
    const SeriesBounds radius = seriesBounds(series.radius, baseRates, baseAccelerations);
    const double largestRadius = series.radiusScale * (1.0 + absoluteSum(series.radius));
    const double radiusRate = series.radiusScale * radius.rate;
    const double radiusAcceleration = series.radiusScale * radius.acceleration;

    // r = R u(L - psi, B): |u'| <= w, |u''| <= w^2 + |L''| + |B''|.
    const double turn = longitudeRate + baseRates.psi + latitudeRate;
    const double orbitSpeed = radiusRate + largestRadius * turn;
    const double orbitAcceleration =
        radiusAcceleration + 2.0 * radiusRate * turn +
        largestRadius * (turn * turn + longitudeAcceleration + latitudeAcceleration);
    const double skySpeed = orbitSpeed + largestRadius * frameTurnRate;
    const double skyAcceleration =
        orbitAcceleration + 2.0 * frameTurnRate * orbitSpeed +
        largestRadius * (frameTurnRate * frameTurnRate + frameTurnAcceleration);

    // W = 1 / (1 + q), q = Z / (2095 delta): W' = -q' W^2, W'' = -q'' W^2 +
    // 2 q'^2 W^3.
    const double perAu = jupiterRadiiPerAu * nearestDistanceAU;
    const double depth = largestRadius / perAu;
    const double largestW = 1.0 / (1.0 - depth);
    const double qRate = skySpeed / perAu + depth * relativeSpeed / nearestDistanceAU;
    const double qAcceleration =
        skyAcceleration / perAu + 2.0 * skySpeed * relativeSpeed / (perAu * nearestDistanceAU) +
        depth * (distanceAcceleration / nearestDistanceAU +
                 2.0 * relativeSpeed * relativeSpeed / (nearestDistanceAU * nearestDistanceAU));
    const double wRate = largestW * largestW * qRate;
    const double wAcceleration =
        largestW * largestW * qAcceleration + 2.0 * largestW * largestW * largestW * qRate * qRate;
    // x = W X, y = W stretch Y; z = Z moves less.
    const double planeAcceleration =
        poleStretch *
        (largestW * skyAcceleration + 2.0 * wRate * skySpeed + wAcceleration * largestRadius);
    // The K correction W |Z| sqrt(1 - (X/r)^2) / K: its gradient in the sky
    // position is at most 3 long.
    const double kShiftSpeed = (largestW * 3.0 * skySpeed + wRate * largestRadius) /
                               satelliteK[static_cast<std::size_t>(i - 1)];
    const auto k = static_cast<std::size_t>(i - 1);
    const double speed = speeds.perMinute[k] * minutesPerDay * retardedRate;

    bounds.acceleration[k] =
        retardedRate * retardedRate * planeAcceleration + speed * retardedCurvature;
    bounds.kShiftSpeed[k] = retardedRate * kShiftSpeed;
    bounds.speed[k] = speed;
    bounds.largestRadius[k] = largestRadius;
}

double lerp(double start, double end, double fraction) { return start + fraction * (end - start); }

Vector3 chordPoint(const Vector3& start, const Vector3& end, double fraction) {
    return {lerp(start.x, end.x, fraction), lerp(start.y, end.y, fraction),
            lerp(start.z, end.z, fraction)};
}

// True when every view within `departure` of `view` in each component has
// the view's flags: rho beyond 1 on its side, and |z| beyond 0 inside the
// disk, by the tolerance plus twice the departure (rho moves by at most
// sqrt(2) times it).
bool viewProved(const Vector3& view, double departure) {
    const double rho = std::hypot(view.x, view.y);
    const double margin = viewStateTolerance + 2.0 * departure;
    return rho > 1.0 + margin || (rho < 1.0 - margin && std::fabs(view.z) > margin);
}

}  // namespace

ViewChordBounds viewChordBounds() {
    const ArgumentStore rates = argumentRates();
    const ArgumentStore accelerations = fieldAccelerations();
    const ViewSpeedBounds speeds = viewSpeedBounds();
    ViewChordBounds bounds{};
    for (int i = 1; i <= satelliteCount; ++i) {
        satelliteBounds(i, rates, accelerations, speeds, bounds);
    }
    return bounds;
}

double chordDeparture(const ViewChordBounds& bounds, const ViewChord& chord, double T) {
    const auto k = static_cast<std::size_t>(chord.satellite - 1);
    const double span = (chord.endT - chord.startT) * daysPerJulianCentury;
    const double days = std::fabs(T) * daysPerJulianCentury + epochOffsetDays;
    const double roundingTime =
        argumentTimeUnits * (days + argumentTimeFloorDays) + lightTimeStepDays;
    // The ends and the view at T each off the smooth views by the rounding.
    return bounds.acceleration[k] * span * span / 8.0 + bounds.kShiftSpeed[k] * span / 2.0 +
           2.0 * (bounds.speed[k] * roundingTime + viewsRounding) + chord.endDeparture;
}

bool flagsFromChord(const ViewChordBounds& bounds, const ViewChord& chord, double T,
                    SatelliteFlags& flags) {
    const double span = chord.endT - chord.startT;
    if (!(chord.startT <= T && T <= chord.endT) ||
        !(span * daysPerJulianCentury <= longestChordDays) || !(span > 0.0)) {
        return false;
    }
    const double fraction = (T - chord.startT) / span;
    const double departure = chordDeparture(bounds, chord, T);
    const Vector3 earth = chordPoint(chord.earthStart, chord.earthEnd, fraction);
    const Vector3 sun = chordPoint(chord.sunStart, chord.sunEnd, fraction);
    if (!viewProved(earth, departure) || !viewProved(sun, departure)) {
        return false;
    }
    flags = flagsFromViews(viewFromVector(earth), viewFromVector(sun));
    return true;
}

}  // namespace vantrel
