// SPDX-License-Identifier: GPL-3.0-or-later
// The instants a sweep of a month asks for, in its order, for the tests that
// check an evaluation against the straightforward one.
#pragma once

#include <vector>

#include "ephem/shared_types.hpp"
#include "kov3/sweep/sweep_clock.hpp"

namespace vantrel::testing {

// 00:00 of day 1 twice (startSweep, then the loop's first pass), then every
// minute to the end of the month, or of its first `days` days.
inline std::vector<CalendarDate> sweepInstants(int month, int year, int days) {
    SweepClock clock{year, month, 1, 0, 0};
    std::vector<CalendarDate> instants{clockToDate(clock)};
    while (clock.month == month && clock.day <= days) {
        instants.push_back(clockToDate(clock));
        clock.minute += 1;
        normaliseClock(clock);
    }
    return instants;
}

}  // namespace vantrel::testing
