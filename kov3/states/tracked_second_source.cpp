// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/states/tracked_second_source.hpp"

#include "ephem/body_constants.hpp"
#include "ephem/jupiter_constants.hpp"
#include "kov3/states/instant_views.hpp"
#include "kov3/sweep/sweep_clock.hpp"

namespace vantrel {

// Gives the satellites' views and flags for one second of a month. Each query turns the second
// into dynamical centuries T, asks the one track_ for the planets at T, forms the Earth and Sun
// vectors from them and derives the flags from the resulting views. The track is constructed from
// state_.terms, so state_ has to be declared ahead of it; the terms themselves are loaded
// afterwards, in the constructor's body.
TrackedSecondSource::TrackedSecondSource(const std::string& directory)
    : state_{TermStore([](const std::string&) {}), ArgumentStore{}}, track_(state_.terms) {
    loadSweepTerms(state_, directory);
}

void TrackedSecondSource::viewsAtSecond(int year, int month, long second, SweepViews& views,
                                        SweepFlags& flags) {
    const double T = dynamicalCenturies(secondToDate(year, month, second));
    InstantViews vectors{};
    viewsFromPlanets(state_.arguments, track_.at(T), vectors);
    for (int k = 1; k <= satelliteCount; ++k) {
        views[k - 1] = {viewFromVector(vectors.earthViews[k - 1]),
                        viewFromVector(vectors.sunViews[k - 1])};
        // Taken from the views just stored, not from the vectors, so flags and views cannot
        // disagree.
        flags[k - 1] = flagsFromViews(views[k - 1].earth, views[k - 1].sun);
    }
}

void TrackedSecondSource::satelliteAtSecond(int year, int month, long second, int satellite,
                                            SatelliteViews& views, SatelliteFlags& flags) {
    const double T = dynamicalCenturies(secondToDate(year, month, second));
    Vector3 earth{};
    Vector3 sun{};
    satelliteViewsFromPlanets(state_.arguments, track_.at(T), satellite, earth, sun);
    views = {viewFromVector(earth), viewFromVector(sun)};
    flags = flagsFromViews(views.earth, views.sun);
}

void TrackedSecondSource::flagsAtSecond(int year, int month, long second, SweepFlags& flags) {
    SweepViews views{};
    viewsAtSecond(year, month, second, views, flags);
}

double TrackedSecondSource::diskStretch() const { return poleStretch; }

// Kilometres per AU over Jupiter radii per AU leaves kilometres per radius.
double TrackedSecondSource::viewUnitKm() const { return kmPerAu / jupiterRadiiPerAu; }

}  // namespace vantrel
