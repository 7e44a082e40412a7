// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/test_support/scripted_flags.hpp"

#include <cmath>
#include <utility>

#include "ephem/time_units.hpp"

namespace vantrel::testing {
namespace {

// Plays back scripted satellite states: each request rebuilds the flags from the changes due by
// its minute, so instants may come in any order.
long minuteOfMonth(int day, int hour, int minute) {
    return (day - 1) * 1440L + hour * 60L + minute;
}

}  // namespace

ScriptedFlags::ScriptedFlags(std::vector<FlagChange> changes) : changes_(std::move(changes)) {}

void ScriptedFlags::computeFlags(const CalendarDate& instant, SweepFlags& flags) {
    ++calls_;
    last_ = instant;
    // Rounding absorbs the error of a fractional day: day 2.5 gives 2160, as does minuteOfMonth(2,
    // 12, 0).
    const long now = std::lround((instant.day - 1.0) * minutesPerDay);
    flags = SweepFlags{};
    for (const FlagChange& change : changes_) {
        if (minuteOfMonth(change.day, change.hour, change.minute) <= now) {
            // The later entry in the list wins, so a satellite's changes belong in time order.
            flags[change.satellite - 1] = change.flags;
        }
    }
}

}  // namespace vantrel::testing
