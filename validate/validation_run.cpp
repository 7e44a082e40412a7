// SPDX-License-Identifier: GPL-3.0-or-later
// The reference range of a month and the pass rule.
#include "validate/validation_run.hpp"

#include "ephem/time_units.hpp"

namespace vantrel {
namespace {

constexpr double minuteDays = 1.0 / minutesPerDay;
constexpr double marginMinutes = 3.0;

}  // namespace

std::vector<StateChange> monthStateChanges(const StateFunction& states, const MonthWindow& window,
                                           const FinderSettings& settings) {
    // Instants are in days, so the minute margin is scaled by minuteDays before it widens the
    // range.
    const double start = window.firstInstant - marginMinutes * minuteDays;
    // The end lies four minutes past lastInstant, the start three before firstInstant: the extra
    // one takes in the whole minute beginning at lastInstant.
    const double end = window.lastInstant + (1.0 + marginMinutes) * minuteDays;
    return findStateChanges(states, start, end, settings);
}

bool comparisonPasses(const MonthComparison& comparison) {
    // A share exactly at the threshold passes, but a single unexplained entry fails the month
    // however high the share.
    return comparison.matchedShare() >= requiredMatchedShare && comparison.unexplainedCount() == 0;
}

}  // namespace vantrel
