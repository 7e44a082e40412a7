// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/states/geometry_second_source.hpp"

#include "ephem/body_constants.hpp"
#include "ephem/jupiter_constants.hpp"
#include "kov3/states/instant_views.hpp"
#include "kov3/sweep/sweep_clock.hpp"

namespace vantrel {
GeometrySecondSource::GeometrySecondSource(const std::string& directory)
    : state_{TermStore([](const std::string&) {}), ArgumentStore{}} {
    loadSweepTerms(state_, directory);
}

void GeometrySecondSource::flagsAtSecond(int year, int month, long second, SweepFlags& flags) {
    // Views whose flags are proved to be the full evaluation's; the views
    // themselves may lie off the full ones by flagViewTolerance.
    InstantViews vectors{};
    flagViews(state_.terms, fits_, state_.arguments, secondToDate(year, month, second), vectors);
    flagsFromInstantViews(vectors, flags);
}

void GeometrySecondSource::viewsAtSecond(int year, int month, long second, SweepViews& views,
                                         SweepFlags& flags) {
    // The four satellites' chained evaluations with the instant's work shared:
    // the same vectors, bit for bit, as satelliteGeometry for 1 to 4 in turn.
    InstantViews vectors{};
    instantViews(state_.terms, fits_, state_.arguments, secondToDate(year, month, second), vectors);
    for (int k = 1; k <= satelliteCount; ++k) {
        views[k - 1] = {viewFromVector(vectors.earthViews[k - 1]),
                        viewFromVector(vectors.sunViews[k - 1])};
        flags[k - 1] = flagsFromViews(views[k - 1].earth, views[k - 1].sun);
    }
}

void GeometrySecondSource::pictureViewsAtSecond(int year, int month, long second, SweepViews& views,
                                                SweepFlags& flags) {
    static_assert(flagViewTolerance <= pictureViewTolerance);
    InstantViews vectors{};
    flagViews(state_.terms, fits_, state_.arguments, secondToDate(year, month, second), vectors);
    for (int k = 1; k <= satelliteCount; ++k) {
        views[k - 1] = {viewFromVector(vectors.earthViews[k - 1]),
                        viewFromVector(vectors.sunViews[k - 1])};
        flags[k - 1] = flagsFromViews(views[k - 1].earth, views[k - 1].sun);
    }
}

double GeometrySecondSource::diskStretch() const { return poleStretch; }

double GeometrySecondSource::viewUnitKm() const { return kmPerAu / jupiterRadiiPerAu; }

}  // namespace vantrel
