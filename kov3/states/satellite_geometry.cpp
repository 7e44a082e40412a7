// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/states/satellite_geometry.hpp"

#include <cmath>
#include <optional>

#include "ephem/constants.hpp"
#include "ephem/delta_t.hpp"
#include "ephem/julian_day.hpp"
#include "ephem/planet_position.hpp"
#include "ephem/term_plausibility.hpp"
#include "jsats/satellite_position.hpp"
#include "kov3/states/loaded_sweep_terms.hpp"
#include "kov3/states/planet_fits.hpp"

namespace vantrel {
namespace {

constexpr int16_t oblateDisk = 1;

// Seconds to Julian centuries, 1 / (86400 x 36525), held as the single
// 3.1688085e-10 (exactly 3.1688085488923434e-10).
constexpr double secondsToCenturies = static_cast<float>(3.1688085e-10);

// The largest bound on the fitted Earth's place (AU) worth its use: seen from
// 3.9 AU it turns the views of Callisto (26.4 Jupiter radii out) by at most
// about 7e-8 radii, within the flag views' tolerance; far from 2000 the
// Earth's bound grows beyond it (the rounding of its mean motion times tau)
// and the Earth is summed.
constexpr double usefulEarthPlace = 1e-9;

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
    // The files' stamps come first, so that a file changed while it is read
    // is read again by the next source.
    const std::optional<TermFilesStamp> stamp = termFilesStamp(directory);
    if (stamp && copyLoadedSweepTerms(directory, *stamp, state.terms)) {
        return;
    }
    readSweepTerms(state, directory);
    if (stamp) {
        keepLoadedSweepTerms(directory, *stamp, state.terms);
    }
}

void readSweepTerms(GeometryState& state, const std::string& directory) {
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

InstantPlanets planetsAtDynamicalTime(const TermStore& terms, PlanetFits& fits, double T) {
    const SphericalPos earthPos = heliocentricPosition(terms, earthPlanet, T);
    const std::optional<float> proved = fits.lightTime(terms, T, earthPos);
    const float lightTime = proved ? *proved : summedLightTime(terms, T, earthPos);
    return retardedPlanets(terms, T, earthPos, lightTime);
}

BoundedPlanets fittedPlanets(const TermStore& terms, PlanetFits& fits,
                             const CalendarDate& instant) {
    const double T = dynamicalCenturies(instant);
    // The fitted Earth where the light time is proved with it; else the
    // summed Earth, with which it may still be proved, or summed.
    const std::optional<FittedPlanet> fittedEarth = fits.earthAt(terms, T);
    std::optional<float> lightTime;
    SphericalPos earthPos{};
    double earthPlace = 0.0;
    if (fittedEarth && placeBound(*fittedEarth) <= usefulEarthPlace) {
        lightTime = fits.lightTime(terms, T, fittedEarth->position, placeBound(*fittedEarth));
    }
    if (lightTime) {
        earthPos = fittedEarth->position;
        earthPlace = placeBound(*fittedEarth);
    } else {
        earthPos = heliocentricPosition(terms, earthPlanet, T);
        lightTime = fits.lightTime(terms, T, earthPos);
        if (!lightTime) {
            lightTime = summedLightTime(terms, T, earthPos);
        }
    }
    const double retardedT = T - static_cast<double>(*lightTime);
    const std::optional<FittedPlanet> jupiter = fits.jupiterAt(terms, retardedT);
    // instantPlanets' values, for where nothing is fitted or proved.
    const auto exact = [&] {
        return BoundedPlanets{
            retardedPlanets(terms, T, heliocentricPosition(terms, earthPlanet, T), *lightTime),
            false,
            0.0,
            0.0,
            0.0,
            0.0};
    };
    if (!jupiter && earthPlace == 0.0) {
        return exact();
    }
    BoundedPlanets bounded{};
    bounded.planets.retardedT = retardedT;
    bounded.planets.jupiterHelio =
        jupiter ? jupiter->position : heliocentricPosition(terms, jupiterPlanet, retardedT);
    bounded.planets.jupiterGeo = geocentricPosition(bounded.planets.jupiterHelio, earthPos);
    bounded.fitted = true;
    bounded.helioAngle = jupiter ? jupiter->angle : 0.0;
    bounded.helioDistance = jupiter ? jupiter->radius : 0.0;
    // The places' error seen from the Earth, at distance delta: at most
    // place / (delta - place) radians of direction, in latitude and, divided
    // by cos(latitude), in longitude; the distance by at most place itself.
    const double place = (jupiter ? placeBound(*jupiter) : 0.0) + earthPlace;
    const double delta = bounded.planets.jupiterGeo.radius;
    const double direction = place / (delta - place);
    bounded.geoAngle = direction / std::cos(std::fabs(bounded.planets.jupiterGeo.lat) + direction);
    bounded.geoDistance = place;
    if (!(delta > 2.0 * place) || !std::isfinite(bounded.geoAngle)) {
        return exact();
    }
    return bounded;
}

InstantPlanets instantPlanets(const TermStore& terms, const CalendarDate& instant) {
    return planetsAtDynamicalTime(terms, dynamicalCenturies(instant));
}

InstantPlanets instantPlanets(const TermStore& terms, PlanetFits& fits,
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
