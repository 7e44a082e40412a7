// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/states/geometry_second_source.hpp"

#include <algorithm>

#include "ephem/body_constants.hpp"
#include "ephem/jupiter_constants.hpp"
#include "ephem/time_units.hpp"
#include "kov3/states/instant_views.hpp"
#include "kov3/sweep/sweep_clock.hpp"

namespace vantrel {
namespace {

// The four satellites' views in single precision and their states.
void sweepViewsOf(const InstantViews& vectors, SweepViews& views, SweepFlags& flags) {
    for (int k = 1; k <= satelliteCount; ++k) {
        views[k - 1] = {viewFromVector(vectors.earthViews[k - 1]),
                        viewFromVector(vectors.sunViews[k - 1])};
        flags[k - 1] = flagsFromViews(views[k - 1].earth, views[k - 1].sun);
    }
}

// The whole minute at or before the second.
long minuteStart(long second) {
    const long into = ((second % secondsPerMinute) + secondsPerMinute) % secondsPerMinute;
    return second - into;
}

}  // namespace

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

bool GeometrySecondSource::satelliteFlagsAtSecond(int year, int month, long second, int satellite,
                                                  SweepFlags& flags) {
    const long start = minuteStart(second);
    if (start != second) {
        const MinuteEnd& before = minuteEnd(year, month, start, satellite);
        const MinuteEnd& after = minuteEnd(year, month, start + secondsPerMinute, satellite);
        const ViewChord chord{
            satellite,  before.T,    after.T,   before.earth,
            before.sun, after.earth, after.sun, std::max(before.departure, after.departure)};
        const double T = dynamicalCenturies(secondToDate(year, month, second));
        if (flagsFromChord(chordBounds_, chord, T,
                           flags[static_cast<std::size_t>(satellite - 1)])) {
            return false;
        }
    }
    if (!(evaluated_ && evaluatedYear_ == year && evaluatedMonth_ == month &&
          evaluatedSecond_ == second)) {
        flagsAtSecond(year, month, second, evaluatedFlags_);
        evaluated_ = true;
        evaluatedYear_ = year;
        evaluatedMonth_ = month;
        evaluatedSecond_ = second;
    }
    flags = evaluatedFlags_;
    return true;
}

const GeometrySecondSource::MinuteEnd& GeometrySecondSource::minuteEnd(int year, int month,
                                                                       long second, int satellite) {
    if (year != endsYear_ || month != endsMonth_) {
        ends_.clear();
        endsYear_ = year;
        endsMonth_ = month;
    }
    auto found = ends_.find({second, satellite});
    if (found != ends_.end()) {
        return found->second;
    }
    // The satellite alone, with the fitted planets where they hold the
    // instant: its views differ from the chain's by their move and the drift
    // of l_i in the last place at most.
    MinuteEnd end{};
    const CalendarDate date = secondToDate(year, month, second);
    end.T = dynamicalCenturies(date);
    const BoundedPlanets bounded = fittedPlanets(state_.terms, fits_, date);
    satelliteViewsFromPlanets(state_.arguments, bounded.planets, satellite, end.earth, end.sun);
    const FittedViewMoves moves = fittedViewMoves(
        chordBounds_.largestRadius[static_cast<std::size_t>(satellite - 1)], bounded);
    end.departure = std::max(moves.earth, moves.sun);
    // The next full evaluation computes the theory's arguments afresh, as it
    // would after any other instant.
    state_.arguments.computed = false;
    return ends_.emplace(std::tuple<long, int>{second, satellite}, end).first->second;
}

void GeometrySecondSource::viewsAtSecond(int year, int month, long second, SweepViews& views,
                                         SweepFlags& flags) {
    // The four satellites' chained evaluations with the instant's work shared:
    // the same vectors, bit for bit, as satelliteGeometry for 1 to 4 in turn.
    InstantViews vectors{};
    instantViews(state_.terms, fits_, state_.arguments, secondToDate(year, month, second), vectors);
    sweepViewsOf(vectors, views, flags);
}

void GeometrySecondSource::pictureViewsAtSecond(int year, int month, long second, SweepViews& views,
                                                SweepFlags& flags) {
    static_assert(flagViewTolerance <= pictureViewTolerance);
    InstantViews vectors{};
    flagViews(state_.terms, fits_, state_.arguments, secondToDate(year, month, second), vectors);
    sweepViewsOf(vectors, views, flags);
}

double GeometrySecondSource::diskStretch() const { return poleStretch; }

double GeometrySecondSource::viewUnitKm() const { return kmPerAu / jupiterRadiiPerAu; }

}  // namespace vantrel
