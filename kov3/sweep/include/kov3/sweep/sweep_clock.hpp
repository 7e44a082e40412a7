// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep's own calendar clock: whole minutes of UT, with its carrying of
// minutes into hours, days, months and years by the program's calendar
// (monthLength, ephem/civil_calendar.hpp).
#pragma once

#include "ephem/shared_types.hpp"

namespace vantrel {

// The current instant of the sweep, in UT.
struct SweepClock {
    int year = 0;
    int month = 1;   // 1 to 12
    int day = 1;     // 1 to the month's length
    int hour = 0;    // 0 to 23
    int minute = 0;  // 0 to 59
};

// Carries after a step has been added to the minute, in this order and each
// at most once: minute into hour, hour into day, day into month (by the
// length of the month the clock held before any carry), month into year.
void normaliseClock(SweepClock& clock);

// The clock's instant as a CalendarDate: year and month as 16-bit integers,
// day = day + hour / 24 + minute / 1440 in double precision.
CalendarDate clockToDate(const SweepClock& clock);

// The instant of a whole second of the month (0 to the month's end, counted
// from 00:00:00 UT of day 1): at a whole minute exactly the clock's instant,
// in between that instant plus the seconds as a fraction of a day.
CalendarDate secondToDate(int year, int month, long second);

}  // namespace vantrel
