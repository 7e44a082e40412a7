// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/sweep/sweep_clock.hpp"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Checks the carry of an overfull clock and the conversion of a clock to a fractional day, each
// against a table of cases. normaliseClock changes its argument in place, so the loop works on a
// copy and keeps the case intact. sameClock yields only true or false, which is why the failure
// message spells out the clock that was reached.
bool sameClock(const SweepClock& a, const SweepClock& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute;
}

TEST(SweepClock, NormaliseCarriesEachUnitAtMostOnce) {
    struct Case {
        const char* what;
        SweepClock before;
        SweepClock after;
    };
    // A minute of 60 at hour 23 sets off the chain: hour 24 becomes 0, the day goes up, and the
    // month follows only when the day passes the month's length. February has 29 days in 1900
    // here, so the 28th goes no further than the 29th.
    const Case cases[] = {
        {"no carry", {1998, 3, 5, 10, 59}, {1998, 3, 5, 10, 59}},
        {"minute into hour", {1998, 3, 5, 10, 60}, {1998, 3, 5, 11, 0}},
        {"hour into day", {1998, 3, 5, 23, 60}, {1998, 3, 6, 0, 0}},
        {"last day of a 31-day month", {1998, 3, 31, 23, 60}, {1998, 4, 1, 0, 0}},
        {"last day of a 30-day month", {1998, 4, 30, 23, 60}, {1998, 5, 1, 0, 0}},
        {"28 February of a common year", {1998, 2, 28, 23, 60}, {1998, 3, 1, 0, 0}},
        {"28 February 1900 goes on to the 29th", {1900, 2, 28, 23, 60}, {1900, 2, 29, 0, 0}},
        {"29 February 2100", {2100, 2, 29, 23, 60}, {2100, 3, 1, 0, 0}},
        {"December into January", {1998, 12, 31, 23, 60}, {1999, 1, 1, 0, 0}},
        {"one carry of the minute only", {1998, 3, 5, 10, 120}, {1998, 3, 5, 11, 60}},
    };
    for (const Case& c : cases) {
        SweepClock clock = c.before;
        normaliseClock(clock);
        EXPECT_TRUE(sameClock(clock, c.after))
            << c.what << ": got " << clock.year << "-" << clock.month << "-" << clock.day << " "
            << clock.hour << ":" << clock.minute;
    }
}

TEST(SweepClock, DateCarriesTheTimeOfDayAsFractionOfTheDay) {
    struct Case {
        SweepClock clock;
        double day;  // day + hour / 24 + minute / 1440, in double precision
    };
    const Case cases[] = {
        {{1998, 3, 1, 0, 0}, 1.0},
        {{1998, 3, 1, 12, 0}, 1.5},
        {{1998, 3, 1, 0, 1}, 1.0 + 1.0 / 1440.0},
        {{1998, 3, 31, 23, 59}, 31.0 + 23.0 / 24.0 + 59.0 / 1440.0},
    };
    for (const Case& c : cases) {
        const CalendarDate date = clockToDate(c.clock);
        EXPECT_EQ(date.year, 1998);
        EXPECT_EQ(date.month, 3);
        // Exact comparison works because the expected sums add day, hour and minute in the same
        // order as clockToDate; another order could round differently.
        EXPECT_EQ(date.day, c.day) << c.clock.hour << ":" << c.clock.minute;
    }
}

}  // namespace
}  // namespace vantrel
