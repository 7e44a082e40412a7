// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/states/satellite_geometry.hpp"

#include <cmath>

#include "ephem/constants.hpp"
#include "ephem/delta_t.hpp"
#include "ephem/julian_day.hpp"
#include "ephem/planet_position.hpp"
#include "ephem/term_plausibility.hpp"
#include "jsats/satellite_position.hpp"
#include "kov3/states/jupiter_fits.hpp"

namespace vantrel {
namespace {

constexpr int16_t oblateDisk = 1;

// Seconds to Julian centuries, 1 / (86400 x 36525), held as the single
// 3.1688085e-10 (exactly 3.1688085488923434e-10).
constexpr double secondsToCenturies = static_cast<float>(3.1688085e-10);

// One view: the pole satellite turned into the viewer's sky, then the
// satellite into Jupiter's disk frame oriented by that pole.
void viewFrom(ArgumentStore& arguments, int16_t satellite, double T,
              const SphericalPos& jupiterSeen, Vector3& view) {
    const Vector3 pole = poleSeenFrom(arguments, T, jupiterSeen);
    satelliteRect(arguments, satellite, T, view);
    satelliteApparent(satellite, view, jupiterSeen, pole, oblateDisk, view);
}

}  // namespace

void loadSweepTerms(GeometryState& state, const std::string& directory) {
    state.terms.openPlanetTerms(directory);
    state.terms.loadPlanetTerms(jupiterPlanet);
    state.terms.loadPlanetTerms(earthPlanet);
    checkEarthAndJupiterTerms(state.terms);
}

double dynamicalCenturies(const CalendarDate& instant) {
    const double universalT = julianCenturies(calendarToJD(instant));
    const float deltaTSeconds = deltaT(universalT);
    return universalT + static_cast<double>(deltaTSeconds) * secondsToCenturies;
}

namespace {

// The light time at T from Jupiter's series summed at T.
float summedLightTime(const TermStore& terms, double T, const SphericalPos& earthPos) {
    const SphericalPos jupiterNow = heliocentricPosition(terms, jupiterPlanet, T);
    return roundedLightTime(geocentricPosition(jupiterNow, earthPos).radius);
}

// One light-time step: Jupiter retarded, the Earth kept at T.
InstantPlanets retardedPlanets(const TermStore& terms, double T, const SphericalPos& earthPos,
                               float lightTime) {
    InstantPlanets planets{};
    planets.retardedT = T - static_cast<double>(lightTime);
    planets.jupiterHelio = heliocentricPosition(terms, jupiterPlanet, planets.retardedT);
    planets.jupiterGeo = geocentricPosition(planets.jupiterHelio, earthPos);
    return planets;
}

}  // namespace

InstantPlanets planetsAtDynamicalTime(const TermStore& terms, double T) {
    const SphericalPos earthPos = heliocentricPosition(terms, earthPlanet, T);
    return retardedPlanets(terms, T, earthPos, summedLightTime(terms, T, earthPos));
}

InstantPlanets planetsAtDynamicalTime(const TermStore& terms, JupiterFits& fits, double T) {
    const SphericalPos earthPos = heliocentricPosition(terms, earthPlanet, T);
    const std::optional<float> proved = fits.lightTime(terms, T, earthPos);
    const float lightTime = proved ? *proved : summedLightTime(terms, T, earthPos);
    return retardedPlanets(terms, T, earthPos, lightTime);
}

BoundedPlanets fittedPlanets(const TermStore& terms, JupiterFits& fits,
                             const CalendarDate& instant) {
    const double T = dynamicalCenturies(instant);
    const SphericalPos earthPos = heliocentricPosition(terms, earthPlanet, T);
    const std::optional<float> proved = fits.lightTime(terms, T, earthPos);
    const float lightTime = proved ? *proved : summedLightTime(terms, T, earthPos);
    const double retardedT = T - static_cast<double>(lightTime);
    const std::optional<FittedJupiter> jupiter = fits.jupiterAt(terms, retardedT);
    if (!jupiter) {
        return BoundedPlanets{
            retardedPlanets(terms, T, earthPos, lightTime), false, 0.0, 0.0, 0.0, 0.0};
    }
    BoundedPlanets bounded{};
    bounded.planets.retardedT = retardedT;
    bounded.planets.jupiterHelio = jupiter->position;
    bounded.planets.jupiterGeo = geocentricPosition(jupiter->position, earthPos);
    bounded.fitted = true;
    bounded.helioAngle = jupiter->angle;
    bounded.helioDistance = jupiter->radius;
    // The place's error seen from the Earth, at distance delta: at most
    // place / (delta - place) radians of direction, in latitude and, divided
    // by cos(latitude), in longitude; the distance by at most place itself.
    const double place = placeBound(*jupiter);
    const double delta = bounded.planets.jupiterGeo.radius;
    const double direction = place / (delta - place);
    bounded.geoAngle = direction / std::cos(std::fabs(bounded.planets.jupiterGeo.lat) + direction);
    bounded.geoDistance = place;
    if (!(delta > 2.0 * place) || !std::isfinite(bounded.geoAngle)) {
        return BoundedPlanets{
            retardedPlanets(terms, T, earthPos, lightTime), false, 0.0, 0.0, 0.0, 0.0};
    }
    return bounded;
}

InstantPlanets instantPlanets(const TermStore& terms, const CalendarDate& instant) {
    return planetsAtDynamicalTime(terms, dynamicalCenturies(instant));
}

InstantPlanets instantPlanets(const TermStore& terms, JupiterFits& fits,
                              const CalendarDate& instant) {
    return planetsAtDynamicalTime(terms, fits, dynamicalCenturies(instant));
}

Vector3 poleSeenFrom(ArgumentStore& arguments, double T, const SphericalPos& jupiterSeen) {
    Vector3 pole{};
    satelliteRect(arguments, poleSatellite, T, pole);
    satelliteApparent(poleSatellite, pole, jupiterSeen, pole, oblateDisk, pole);
    return pole;
}

void satelliteGeometry(GeometryState& state, int16_t satellite, const CalendarDate& instant,
                       Vector3& earthView, Vector3& sunView) {
    const InstantPlanets planets = instantPlanets(state.terms, instant);
    galileanArguments(state.arguments, planets.retardedT);
    viewFrom(state.arguments, satellite, planets.retardedT, planets.jupiterGeo, earthView);
    viewFrom(state.arguments, satellite, planets.retardedT, planets.jupiterHelio, sunView);
}

}  // namespace vantrel
