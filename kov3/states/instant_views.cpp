// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/states/instant_views.hpp"

#include <bit>
#include <cstdint>

#include "jsats/satellite_position.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/sweep/event_rules.hpp"

namespace vantrel {
namespace {

constexpr int16_t oblateDisk = 1;

}  // namespace

void instantViews(const TermStore& terms, ArgumentStore& arguments, const CalendarDate& instant,
                  InstantViews& views) {
    viewsFromPlanets(arguments, instantPlanets(terms, instant), views);
}

void instantViews(const TermStore& terms, LightTimeFits& fits, ArgumentStore& arguments,
                  const CalendarDate& instant, InstantViews& views) {
    viewsFromPlanets(arguments, instantPlanets(terms, fits, instant), views);
}

void viewsFromPlanets(ArgumentStore& arguments, const InstantPlanets& planets,
                      InstantViews& views) {
    const double retardedT = planets.retardedT;
    galileanArguments(arguments, retardedT);
    const Vector3 earthPole = poleSeenFrom(arguments, retardedT, planets.jupiterGeo);
    const Vector3 sunPole = poleSeenFrom(arguments, retardedT, planets.jupiterHelio);

    for (int k = 1; k <= satelliteCount; ++k) {
        const auto satellite = static_cast<int16_t>(k);
        double& meanLongitude = arguments.meanLongitude(k);
        const auto longitudeBefore = std::bit_cast<uint64_t>(meanLongitude);

        Vector3 earthRect{};
        satelliteRect(arguments, satellite, retardedT, earthRect);
        // With l_i unchanged the store is as the Earth view found it (Sigma_i
        // is written before it is read), so a second evaluation would repeat
        // the first exactly. Otherwise the Sun view reads the drifted l_i.
        Vector3 sunRect = earthRect;
        if (std::bit_cast<uint64_t>(meanLongitude) != longitudeBefore) {
            satelliteRect(arguments, satellite, retardedT, sunRect);
        }

        Vector3& earthView = views.earthViews[k - 1];
        Vector3& sunView = views.sunViews[k - 1];
        satelliteApparent(satellite, earthRect, planets.jupiterGeo, earthPole, oblateDisk,
                          earthView);
        satelliteApparent(satellite, sunRect, planets.jupiterHelio, sunPole, oblateDisk, sunView);
    }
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

}  // namespace vantrel
