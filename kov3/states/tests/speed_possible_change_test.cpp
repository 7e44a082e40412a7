// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep that evaluates only the minutes in which a state can change, on
// the worker threads and in the sweep's own thread, against the evaluation of
// every minute: the states of every minute of every month of ten years spread
// over 1800 to 2199 and of the months in which Delta T jumps, requests out of
// the sweep's order, and the speed bound against the views' actual motion.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kov3/test_support/sweep_instants.hpp"

#include "ephem/delta_t.hpp"
#include "ephem/julian_day.hpp"
#include "kov3/states/parallel_flag_source.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/states/slice_flag_source.hpp"
#include "kov3/states/view_speed_bound.hpp"
#include "kov3/sweep/sweep_clock.hpp"

namespace vantrel {
namespace {

using testing::sweepInstants;

const std::string termDirectory = SPEED_TERM_FILE_DIR;

#ifdef SPEED_SHORT_SWEEPS
constexpr int sweptDays = 4;  // the sanitizer build: four days of each month
#else
constexpr int sweptDays = 31;
#endif

// Every month of these years: the first and last of the precise mode's span,
// years with Callisto's events grazing the disk and its shadow's edge, and
// years between.
constexpr std::array<int, 10> sweptYears = {1800, 1843, 1887, 1930, 1974,
                                            2016, 2024, 2061, 2148, 2199};

struct SweptMonth {
    int month;
    int year;
};

// Months in which Delta T jumps where its formulas meet (its years 1620 and
// 2000 begin on 1619 December 29, in Julian years before J2000, and on 2000
// January 1), and the first and last months the dialogue accepts.
constexpr std::array<SweptMonth, 4> deltaTJumpAndEndMonths = {{
    {12, 1619},
    {1, 2000},
    {1, 0},
    {12, 9999},
}};

std::vector<SweptMonth> sweptMonths() {
    std::vector<SweptMonth> months;
    for (const int year : sweptYears) {
        for (int month = 1; month <= 12; ++month) {
            months.push_back({month, year});
        }
    }
    months.insert(months.end(), deltaTJumpAndEndMonths.begin(), deltaTJumpAndEndMonths.end());
    return months;
}

float deltaTAt(const CalendarDate& instant) {
    return deltaT(julianCenturies(calendarToJD(instant)));
}

TermStore loadedTerms() {
    GeometryState state{TermStore{}, ArgumentStore{}};
    loadSweepTerms(state, termDirectory);
    return std::move(state.terms);
}

// What the months showed, so that the test proves what it claims.
struct Coverage {
    long long minutes = 0;
    long long evaluations = 0;
    int callistoChanges = 0;
    int shortestCallistoState = 1 << 30;  // minutes, of a state that began and ended
    int heldBackMinutes = 0;              // eclipsed and occulted at once
    int deltaTJumps = 0;                  // minutes at which Delta T jumps by more than 1 s
    std::array<double, satelliteCount> fastestView{};  // largest change in one minute
};

double viewDistance(const Vector3& view) { return std::hypot(view.x, view.y); }

TEST(PossibleChangeSweep, EveryMinuteStatesOfManyMonthsAsEvaluatedEveryMinute) {
    const TermStore terms = loadedTerms();
    const ViewSpeedBounds bounds = viewSpeedBounds();
    ViewPipeline everyMinute(terms, 4, MinuteEvaluation::EveryMinute);
    ViewPipeline possibleChange(terms, 2, MinuteEvaluation::WherePossibleChange);
    Coverage coverage;
    SliceFlagSource inThread(terms);

    for (const auto [month, year] : sweptMonths()) {
        {
            const std::vector<CalendarDate> instants = sweepInstants(month, year, sweptDays);
            const long long before = possibleChange.evaluations();
            InstantViews previous{};
            SweepFlags previousFlags{};
            std::array<int, satelliteCount> callistoRun{};  // minutes in the state, per kind
            for (std::size_t n = 0; n < instants.size(); ++n) {
                const InstantViews views = everyMinute.views(instants[n]);
                SweepFlags expected{};
                flagsFromInstantViews(views, expected);
                const SweepFlags& flags = possibleChange.flags(instants[n]);
                ASSERT_TRUE(flags == expected) << year << "-" << month << " instant " << n
                                               << " (day " << instants[n].day << ")";
                SweepFlags inThreadFlags{};
                inThread.computeFlags(instants[n], inThreadFlags);
                ASSERT_TRUE(inThreadFlags == expected)
                    << year << "-" << month << " instant " << n << " (day " << instants[n].day
                    << "), in the sweep's thread";
                // The bound holds between minutes of continuous time; where
                // Delta T jumps the views jump too, and the sweep evaluates.
                const bool jump =
                    n >= 2 && std::fabs(deltaTAt(instants[n]) - deltaTAt(instants[n - 1])) > 1.0F;
                coverage.deltaTJumps += jump ? 1 : 0;
                if (n >= 2) {
                    for (int k = 0; k < satelliteCount && !jump; ++k) {
                        for (const auto& pair :
                             {std::pair{views.earthViews[k], previous.earthViews[k]},
                              std::pair{views.sunViews[k], previous.sunViews[k]}}) {
                            coverage.fastestView[k] = std::max(
                                {coverage.fastestView[k],
                                 std::fabs(viewDistance(pair.first) - viewDistance(pair.second)),
                                 std::fabs(pair.first.z - pair.second.z)});
                        }
                    }
                    const SatelliteFlags& now = expected[3];
                    const SatelliteFlags& was = previousFlags[3];
                    const std::array<bool, 4> nowStates = {now.transit, now.shadow, now.eclipse,
                                                           now.occultation};
                    const std::array<bool, 4> wasStates = {was.transit, was.shadow, was.eclipse,
                                                           was.occultation};
                    for (std::size_t s = 0; s < nowStates.size(); ++s) {
                        if (nowStates[s] != wasStates[s]) {
                            coverage.callistoChanges += 1;
                            if (!nowStates[s] && callistoRun[s] > 0) {
                                coverage.shortestCallistoState =
                                    std::min(coverage.shortestCallistoState, callistoRun[s]);
                            }
                            callistoRun[s] = 0;
                        }
                        if (nowStates[s] && (callistoRun[s] > 0 || wasStates[s] != nowStates[s])) {
                            callistoRun[s] += 1;
                        }
                    }
                }
                for (const SatelliteFlags& f : expected) {
                    coverage.heldBackMinutes += f.eclipse && f.occultation ? 1 : 0;
                }
                previous = views;
                previousFlags = expected;
            }
            coverage.minutes += static_cast<long long>(instants.size());
            coverage.evaluations += possibleChange.evaluations() - before;
        }
    }

    for (int k = 0; k < satelliteCount; ++k) {
        EXPECT_LT(coverage.fastestView[k], bounds.perMinute[k]) << "satellite " << k + 1;
        // A bound far above the motion would evaluate minutes for nothing.
        EXPECT_GT(coverage.fastestView[k], bounds.perMinute[k] / 1.5) << "satellite " << k + 1;
    }
    EXPECT_GT(coverage.heldBackMinutes, 0) << "no minute eclipsed and occulted at once";
#ifdef SPEED_SHORT_SWEEPS
    EXPECT_EQ(coverage.deltaTJumps, 1) << "the months no longer cross Delta T's jump of 2000";
#else
    EXPECT_EQ(coverage.deltaTJumps, 2) << "the months no longer cross Delta T's jumps";
#endif
#ifndef SPEED_SHORT_SWEEPS
    EXPECT_GT(coverage.callistoChanges, 0);
    EXPECT_LT(coverage.shortestCallistoState, 60) << "no grazing event of Callisto";
    // The point of it: few of the minutes are evaluated. The bound used
    // forwards only evaluates 5.8 % of them, forwards and backwards 3.8 %.
    EXPECT_LT(coverage.evaluations, coverage.minutes / 20);
#endif
    std::printf(
        "minutes %lld, evaluated %lld; Callisto changes %d, shortest state %d min; "
        "held-back minutes %d\n",
        coverage.minutes, coverage.evaluations, coverage.callistoChanges,
        coverage.shortestCallistoState, coverage.heldBackMinutes);
    for (int k = 0; k < satelliteCount; ++k) {
        std::printf("satellite %d: fastest %.6g, bound %.6g radii/minute\n", k + 1,
                    coverage.fastestView[k], bounds.perMinute[k]);
    }
}

// Requests out of the sweep's order start a new order from wherever they are
// (repeats of one instant, steps back and forth, a sweep begun at 10:00 of
// day 3, another month): on the workers and in the sweep's thread alike,
// each gets the flags the evaluation of every minute gives the same requests.
TEST(PossibleChangeSweep, RequestsOutOfTheSweepsOrderGetTheFlagsOfEveryMinute) {
    const TermStore terms = loadedTerms();
    std::vector<CalendarDate> requests;
    const SweepClock start{1977, 11, 1, 0, 0};
    for (const int minutes : {0, 0, 0, 1, 5, 5, 2, 43200, 43199, 43199, 0, 0, 1}) {
        SweepClock clock = start;
        clock.minute += minutes;
        normaliseClock(clock);
        requests.push_back(clockToDate(clock));
    }
    for (SweepClock clock{1977, 11, 3, 10, 0}; clock.day < 6; normaliseClock(clock)) {
        requests.push_back(clockToDate(clock));
        clock.minute += 1;
    }
    const std::vector<CalendarDate> nextMonth = sweepInstants(12, 1977, 2);
    requests.insert(requests.end(), nextMonth.begin(), nextMonth.end());

    ViewPipeline everyMinute(terms, 2, MinuteEvaluation::EveryMinute);
    ViewPipeline possibleChange(terms, 3, MinuteEvaluation::WherePossibleChange);
    SliceFlagSource inThread(terms);
    for (std::size_t n = 0; n < requests.size(); ++n) {
        const SweepFlags expected = everyMinute.flags(requests[n]);
        EXPECT_TRUE(possibleChange.flags(requests[n]) == expected) << "request " << n;
        SweepFlags flags{};
        inThread.computeFlags(requests[n], flags);
        EXPECT_TRUE(flags == expected) << "request " << n << ", in the sweep's thread";
    }
    EXPECT_LT(inThread.evaluations(), static_cast<long long>(requests.size()) / 5);
}

// A month's requests with the minutes a source says are unchanged taken
// without asking, in runs of one, of all it says and of part of it; against
// the same source asked every minute. Returns the flags at each request, the
// taken ones being the flags last given.
std::vector<SweepFlags> flagsTakingUnchanged(FlagSource& source,
                                             const std::vector<CalendarDate>& requests) {
    std::vector<SweepFlags> answers;
    SweepFlags flags{};
    long runs = 0;
    for (std::size_t n = 0; n < requests.size();) {
        source.computeFlags(requests[n], flags);
        answers.push_back(flags);
        n += 1;
        const long ahead =
            std::min(source.unchangedAhead(), static_cast<long>(requests.size() - n));
        const long taken = runs % 3 == 0 ? std::min(ahead, 1L) : runs % 3 == 1 ? ahead : ahead / 2;
        runs += ahead > 0 ? 1 : 0;
        if (taken > 0) {
            source.takeUnchanged(taken);
        }
        answers.insert(answers.end(), static_cast<std::size_t>(taken), flags);
        n += static_cast<std::size_t>(taken);
    }
    return answers;
}

// The minutes the sources say are unchanged are so, and taking them leaves
// the sources where asking for them would: the same flags after them, with
// no evaluation more (a source that lost its place would start the order
// again and evaluate anew), on the workers and in the sweep's thread, in a
// month whose Delta T jumps and in an ordinary one.
TEST(PossibleChangeSweep, MinutesTakenWithoutAskingLeaveTheSourcesAsAskingDoes) {
    const TermStore terms = loadedTerms();
    for (const SweptMonth month : {SweptMonth{3, 2024}, SweptMonth{1, 2000}}) {
        // The whole month, also under the sanitizers: the workers evaluate
        // ahead of the requests, so only a month asked to its end gives them
        // a count of evaluations to compare.
        const std::vector<CalendarDate> requests = sweepInstants(month.month, month.year, 31);
        SliceFlagSource asked(terms);
        std::vector<SweepFlags> expected;
        for (const CalendarDate& instant : requests) {
            SweepFlags flags{};
            asked.computeFlags(instant, flags);
            expected.push_back(flags);
        }
        SliceFlagSource inThread(terms);
        EXPECT_TRUE(flagsTakingUnchanged(inThread, requests) == expected) << month.year;
        EXPECT_EQ(inThread.evaluations(), asked.evaluations()) << month.year;
        ParallelFlagSource onWorkers({}, termDirectory, 3);
        EXPECT_TRUE(flagsTakingUnchanged(onWorkers, requests) == expected) << month.year;
        EXPECT_EQ(onWorkers.evaluations(), asked.evaluations()) << month.year;
    }
}

}  // namespace
}  // namespace vantrel
