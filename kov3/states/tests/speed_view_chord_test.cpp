// SPDX-License-Identifier: GPL-3.0-or-later
// The chord between a minute's two end views: the full evaluation's views at
// every second of a minute lie within its bound of it, and the second
// source's states taken from it are the full evaluation's at every second of
// the minutes in which a state changes.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ephem/time_units.hpp"
#include "kov3/states/geometry_second_source.hpp"
#include "kov3/states/instant_views.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/states/view_chord.hpp"
#include "kov3/sweep/sweep_clock.hpp"

namespace vantrel {
namespace {

const std::string termDirectory = SPEED_TERM_FILE_DIR;

struct MonthCase {
    int year;
    int month;
    long firstMinute;  // from 00:00 of day 1; negative reaches the month before
};

// Around 2000 and 1620 Delta T jumps (by 38 s and 5 s) at the first minute;
// the years 0 and 9999 have the largest T and Delta T the program accepts.
const std::vector<MonthCase> monthCases = {
    {2024, 3, 0}, {2000, 1, -600}, {1620, 1, -600}, {0, 1, 0}, {9999, 12, 0}, {1850, 7, 0},
};

// The second source is asked only around the changes of two days, which
// every case has; the chord's bound is checked at every second of every 11th
// minute, over fewer minutes under the sanitizers.
constexpr long minutesSpanned = 2 * 1440;
#ifdef SPEED_SHORT_SWEEPS
constexpr long minutesChecked = 240;
#else
constexpr long minutesChecked = minutesSpanned;
#endif

double departureFromChord(const Vector3& start, const Vector3& end, double fraction,
                          const Vector3& view) {
    return std::max({std::fabs(start.x + fraction * (end.x - start.x) - view.x),
                     std::fabs(start.y + fraction * (end.y - start.y) - view.y),
                     std::fabs(start.z + fraction * (end.z - start.z) - view.z)});
}

TEST(ViewChord, FullViewsStayWithinTheBoundOfTheirChord) {
    GeometryState state{TermStore{}, ArgumentStore{}};
    loadSweepTerms(state, termDirectory);
    const ViewChordBounds bounds = viewChordBounds();
    std::array<double, satelliteCount> largestShare{};
    for (const MonthCase& month : monthCases) {
        // Every 11th minute, so that the minutes fall at every phase of the
        // orbits; the first minute of each case crosses Delta T's jumps.
        for (long minute = month.firstMinute; minute < month.firstMinute + minutesChecked;
             minute += 11) {
            const long first = minute * secondsPerMinute;
            std::vector<double> times;
            std::vector<InstantViews> views;
            for (long second = first; second <= first + secondsPerMinute; ++second) {
                const CalendarDate instant = secondToDate(month.year, month.month, second);
                InstantViews at{};
                instantViews(state.terms, state.arguments, instant, at);
                times.push_back(dynamicalCenturies(instant));
                views.push_back(at);
            }
            for (int k = 1; k <= satelliteCount; ++k) {
                const auto i = static_cast<std::size_t>(k - 1);
                const ViewChord chord{k,
                                      times.front(),
                                      times.back(),
                                      views.front().earthViews[i],
                                      views.front().sunViews[i],
                                      views.back().earthViews[i],
                                      views.back().sunViews[i],
                                      1e-12};
                for (std::size_t s = 1; s + 1 < times.size(); ++s) {
                    const double fraction = (times[s] - chord.startT) / (chord.endT - chord.startT);
                    const double bound = chordDeparture(bounds, chord, times[s]);
                    const double earth = departureFromChord(chord.earthStart, chord.earthEnd,
                                                            fraction, views[s].earthViews[i]);
                    const double sun = departureFromChord(chord.sunStart, chord.sunEnd, fraction,
                                                          views[s].sunViews[i]);
                    ASSERT_LE(std::max(earth, sun), bound)
                        << month.year << "-" << month.month << " second " << first + s
                        << " satellite " << k;
                    largestShare[i] = std::max(largestShare[i], std::max(earth, sun) / bound);
                }
            }
        }
    }
    // Not so loose that the chord decides too little.
    for (int k = 1; k <= satelliteCount; ++k) {
        EXPECT_GT(largestShare[static_cast<std::size_t>(k - 1)], 0.1) << "satellite " << k;
    }
}

TEST(ViewChord, SecondSourceStatesEqualTheFullEvaluationsAroundEveryChange) {
    for (const MonthCase& month : monthCases) {
        GeometrySecondSource tested(termDirectory);
        GeometrySecondSource full(termDirectory);
        SweepFlags before{};
        full.flagsAtSecond(month.year, month.month, month.firstMinute * secondsPerMinute, before);
        long proved = 0;
        long asked = 0;
        for (long minute = month.firstMinute + 1; minute < month.firstMinute + minutesSpanned;
             ++minute) {
            SweepFlags after{};
            full.flagsAtSecond(month.year, month.month, minute * secondsPerMinute, after);
            for (int k = 1; k <= satelliteCount; ++k) {
                const auto i = static_cast<std::size_t>(k - 1);
                if (before[i] == after[i]) {
                    continue;
                }
                for (long second = (minute - 1) * secondsPerMinute + 1;
                     second < minute * secondsPerMinute; ++second) {
                    SweepFlags expected{};
                    full.flagsAtSecond(month.year, month.month, second, expected);
                    SweepFlags flags{};
                    proved +=
                        tested.satelliteFlagsAtSecond(month.year, month.month, second, k, flags)
                            ? 0
                            : 1;
                    ++asked;
                    ASSERT_EQ(flags[i], expected[i]) << month.year << "-" << month.month
                                                     << " second " << second << " satellite " << k;
                }
            }
            before = after;
        }
        EXPECT_GT(asked, 0) << month.year << "-" << month.month;
        EXPECT_GT(proved, asked * 9 / 10) << month.year << "-" << month.month;
    }
}

}  // namespace
}  // namespace vantrel
