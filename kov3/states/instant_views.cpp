// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/states/instant_views.hpp"

#include <bit>
#include <cmath>
#include <cstdint>

#include "ephem/jupiter_constants.hpp"
#include "jsats/satellite_position.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/sweep/event_rules.hpp"

namespace vantrel {
namespace {

constexpr int16_t oblateDisk = 1;

// The satellites' coordinates in the ecliptic of date at one instant: the
// part of the views that does not depend on the planets.
struct InstantRects {
    Vector3 pole;
    std::array<Vector3, satelliteCount> earthRects;
    std::array<Vector3, satelliteCount> sunRects;
};

// The theory's arguments at retardedT and the satellites in the chained
// order (Earth view, then Sun view, satellite 1 to 4). The pole satellite
// reads psi and T only and writes nothing, so it is the same for both views
// and wherever it is computed among the satellites; the turns to the
// ecliptic, made once, serve all of them.
void rectsAt(ArgumentStore& arguments, double retardedT, InstantRects& rects) {
    galileanArguments(arguments, retardedT);
    const EquatorTurns turns = equatorTurns(arguments, retardedT);
    satelliteRect(arguments, poleSatellite, retardedT, turns, rects.pole);
    for (int k = 1; k <= satelliteCount; ++k) {
        const auto satellite = static_cast<int16_t>(k);
        double& meanLongitude = arguments.meanLongitude(k);
        const auto longitudeBefore = std::bit_cast<uint64_t>(meanLongitude);

        Vector3& earthRect = rects.earthRects[k - 1];
        satelliteRect(arguments, satellite, retardedT, turns, earthRect);
        // With l_i unchanged the store is as the Earth view found it (Sigma_i
        // is written before it is read), so a second evaluation would repeat
        // the first exactly. Otherwise the Sun view reads the drifted l_i.
        Vector3& sunRect = rects.sunRects[k - 1];
        sunRect = earthRect;
        if (std::bit_cast<uint64_t>(meanLongitude) != longitudeBefore) {
            satelliteRect(arguments, satellite, retardedT, turns, sunRect);
        }
    }
}

// The views from the coordinates and the planets: each viewer's pole, then
// each satellite in that viewer's disk frame.
void viewsFromRects(const InstantRects& rects, const InstantPlanets& planets, InstantViews& views) {
    const SkyTurns earthSky = skyTurns(planets.jupiterGeo);
    const SkyTurns sunSky = skyTurns(planets.jupiterHelio);
    Vector3 earthPole{};
    Vector3 sunPole{};
    satelliteApparent(poleSatellite, rects.pole, planets.jupiterGeo, earthSky, rects.pole,
                      oblateDisk, earthPole);
    satelliteApparent(poleSatellite, rects.pole, planets.jupiterHelio, sunSky, rects.pole,
                      oblateDisk, sunPole);
    for (int k = 1; k <= satelliteCount; ++k) {
        const auto satellite = static_cast<int16_t>(k);
        satelliteApparent(satellite, rects.earthRects[k - 1], planets.jupiterGeo, earthSky,
                          earthPole, oblateDisk, views.earthViews[k - 1]);
        satelliteApparent(satellite, rects.sunRects[k - 1], planets.jupiterHelio, sunSky, sunPole,
                          oblateDisk, views.sunViews[k - 1]);
    }
}

double length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// How far a view may move when the viewer's Jupiter moves by `angle` radians
// in longitude and in latitude each and by `distance` AU: the sky frame turns
// by at most 2 angle, the disk frame with the projected pole (at least 0.99
// long) by 1.02 times that, the stretch (1.0714), the K correction (3 / K, K
// at least 17295) and the perspective factor (at most 1.01) enlarge the move
// by at most 1.1, and the factor's own change moves the point by at most
// R (R / 2095) / (delta - R / 2095)^2 per AU; taken with room to spare,
// plus 1e-12 for the views' own rounding.
double viewMove(double radius, double angle, double distance, double delta) {
    const double depth = radius / jupiterRadiiPerAu;
    return 6.0 * radius * angle +
           2.0 * radius * depth / ((delta - depth) * (delta - depth)) * distance + 1e-12;
}

// True when the view's flags are those of every view within `move` of it in
// each component: outside the disk by more than the tolerance, or inside it
// with z away from 0 by more than the tolerance.
bool viewDecided(const Vector3& view, double move) {
    const double rho = std::hypot(view.x, view.y);
    const double margin = viewStateTolerance + 2.0 * move;
    return rho > 1.0 + margin || (rho < 1.0 - margin && std::fabs(view.z) > margin);
}

// True when the views from the fitted planets give the flags of the views
// from the summed ones, each view within flagViewTolerance of its summed one.
bool flagsDecided(const InstantViews& views, const InstantRects& rects,
                  const BoundedPlanets& bounded) {
    for (int k = 0; k < satelliteCount; ++k) {
        const double earthMove = viewMove(length(rects.earthRects[k]), bounded.geoAngle,
                                          bounded.geoDistance, bounded.planets.jupiterGeo.radius);
        const double sunMove = viewMove(length(rects.sunRects[k]), bounded.helioAngle,
                                        bounded.helioDistance, bounded.planets.jupiterHelio.radius);
        if (!(earthMove <= flagViewTolerance && sunMove <= flagViewTolerance) ||
            !viewDecided(views.earthViews[k], earthMove) ||
            !viewDecided(views.sunViews[k], sunMove)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void instantViews(const TermStore& terms, ArgumentStore& arguments, const CalendarDate& instant,
                  InstantViews& views) {
    viewsFromPlanets(arguments, instantPlanets(terms, instant), views);
}

void instantViews(const TermStore& terms, PlanetFits& fits, ArgumentStore& arguments,
                  const CalendarDate& instant, InstantViews& views) {
    viewsFromPlanets(arguments, instantPlanets(terms, fits, instant), views);
}

void viewsFromPlanets(ArgumentStore& arguments, const InstantPlanets& planets,
                      InstantViews& views) {
    InstantRects rects{};
    rectsAt(arguments, planets.retardedT, rects);
    viewsFromRects(rects, planets, views);
}

bool flagViews(const TermStore& terms, PlanetFits& fits, ArgumentStore& arguments,
               const CalendarDate& instant, InstantViews& views) {
    const BoundedPlanets bounded = fittedPlanets(terms, fits, instant);
    InstantRects rects{};
    rectsAt(arguments, bounded.planets.retardedT, rects);
    viewsFromRects(rects, bounded.planets, views);
    if (!bounded.fitted) {
        return false;
    }
    if (flagsDecided(views, rects, bounded)) {
        return true;
    }
    viewsFromRects(rects, instantPlanets(terms, fits, instant), views);
    return false;
}

void instantBasis(const TermStore& terms, PlanetFits& fits, const CalendarDate& instant,
                  InstantBasis& basis) {
    basis.bounded = fittedPlanets(terms, fits, instant);
    const InstantPlanets& planets = basis.bounded.planets;
    const double retardedT = planets.retardedT;
    basis.arguments = ArgumentStore{};
    galileanArguments(basis.arguments, retardedT);
    basis.turns = equatorTurns(basis.arguments, retardedT);
    basis.earthSky = skyTurns(planets.jupiterGeo);
    basis.sunSky = skyTurns(planets.jupiterHelio);
    Vector3 pole{};
    satelliteRect(basis.arguments, poleSatellite, retardedT, basis.turns, pole);
    satelliteApparent(poleSatellite, pole, planets.jupiterGeo, basis.earthSky, pole, oblateDisk,
                      basis.earthPole);
    satelliteApparent(poleSatellite, pole, planets.jupiterHelio, basis.sunSky, pole, oblateDisk,
                      basis.sunPole);
}

bool satelliteFlagViews(const InstantBasis& basis, int satellite, Vector3& earthView,
                        Vector3& sunView) {
    const InstantPlanets& planets = basis.bounded.planets;
    const double retardedT = planets.retardedT;
    const auto k = static_cast<int16_t>(satellite);
    ArgumentStore arguments = basis.arguments;
    double& meanLongitude = arguments.meanLongitude(satellite);
    const auto longitudeBefore = std::bit_cast<uint64_t>(meanLongitude);
    Vector3 earthRect{};
    satelliteRect(arguments, k, retardedT, basis.turns, earthRect);
    Vector3 sunRect = earthRect;
    if (std::bit_cast<uint64_t>(meanLongitude) != longitudeBefore) {
        satelliteRect(arguments, k, retardedT, basis.turns, sunRect);
    }
    satelliteApparent(k, earthRect, planets.jupiterGeo, basis.earthSky, basis.earthPole, oblateDisk,
                      earthView);
    satelliteApparent(k, sunRect, planets.jupiterHelio, basis.sunSky, basis.sunPole, oblateDisk,
                      sunView);
    const BoundedPlanets& bounded = basis.bounded;
    double earthMove = aloneViewTolerance;
    double sunMove = aloneViewTolerance;
    if (bounded.fitted) {
        earthMove += viewMove(length(earthRect), bounded.geoAngle, bounded.geoDistance,
                              planets.jupiterGeo.radius);
        sunMove += viewMove(length(sunRect), bounded.helioAngle, bounded.helioDistance,
                            planets.jupiterHelio.radius);
    }
    return earthMove <= flagViewTolerance && sunMove <= flagViewTolerance &&
           viewDecided(earthView, earthMove) && viewDecided(sunView, sunMove);
}

void satelliteViewsFromPlanets(ArgumentStore& arguments, const InstantPlanets& planets,
                               int satellite, Vector3& earthView, Vector3& sunView) {
    const double retardedT = planets.retardedT;
    galileanArguments(arguments, retardedT);
    const Vector3 earthPole = poleSeenFrom(arguments, retardedT, planets.jupiterGeo);
    const Vector3 sunPole = poleSeenFrom(arguments, retardedT, planets.jupiterHelio);
    const auto k = static_cast<int16_t>(satellite);
    Vector3 rect{};
    satelliteRect(arguments, k, retardedT, rect);
    satelliteApparent(k, rect, planets.jupiterGeo, earthPole, oblateDisk, earthView);
    satelliteApparent(k, rect, planets.jupiterHelio, sunPole, oblateDisk, sunView);
}

void flagsFromInstantViews(const InstantViews& views, SweepFlags& flags) {
    for (int k = 1; k <= satelliteCount; ++k) {
        flags[k - 1] = flagsFromViews(viewFromVector(views.earthViews[k - 1]),
                                      viewFromVector(views.sunViews[k - 1]));
    }
}

FittedViewMoves fittedViewMoves(double radius, const BoundedPlanets& bounded) {
    return {
        viewMove(radius, bounded.geoAngle, bounded.geoDistance, bounded.planets.jupiterGeo.radius),
        viewMove(radius, bounded.helioAngle, bounded.helioDistance,
                 bounded.planets.jupiterHelio.radius)};
}

}  // namespace vantrel
