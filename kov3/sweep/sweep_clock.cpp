// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/sweep/sweep_clock.hpp"

#include <cstdint>

#include "ephem/civil_calendar.hpp"
#include "ephem/time_units.hpp"

namespace vantrel {

// Keeps a minute clock in range and turns it, or a count of seconds into the month, into a
// fractional calendar date. normaliseClock carries upwards, minute first, so one call settles 31
// December 23:60 as 1 January 00:00. Each unit carries once at most, so minute 120 leaves 60.
// secondToDate fills a clock and lets clockToDate do the division.
void normaliseClock(SweepClock& clock) {
    // Taken before the carries below can change month or year.
    const int length = monthLength(clock.month, clock.year);
    if (clock.minute >= minutesPerHour) {
        clock.minute -= minutesPerHour;
        clock.hour += 1;
    }
    if (clock.hour >= hoursPerDay) {
        clock.hour -= hoursPerDay;
        clock.day += 1;
    }
    if (clock.day > length) {
        clock.day -= length;
        clock.month += 1;
    }
    if (clock.month > monthsPerYear) {
        clock.month -= monthsPerYear;
        clock.year += 1;
    }
}

CalendarDate clockToDate(const SweepClock& clock) {
    CalendarDate date{};
    date.year = static_cast<int16_t>(clock.year);
    date.month = static_cast<int16_t>(clock.month);
    date.day = static_cast<double>(clock.day) + static_cast<double>(clock.hour) / hoursPerDay +
               static_cast<double>(clock.minute) / minutesPerDay;
    return date;
}

CalendarDate secondToDate(int year, int month, long second) {
    // second counts from 0 at the month's first instant, so 90061 gives day 2, 01:01, with 1
    // second left over.
    SweepClock clock{year, month, static_cast<int>(second / secondsPerDay) + 1, 0, 0};
    const long ofDay = second % secondsPerDay;
    clock.hour = static_cast<int>(ofDay / secondsPerHour);
    clock.minute = static_cast<int>(ofDay / secondsPerMinute % minutesPerHour);
    CalendarDate date = clockToDate(clock);
    const long secondOfMinute = ofDay % secondsPerMinute;
    if (secondOfMinute != 0) {
        date.day += static_cast<double>(secondOfMinute) / secondsPerDay;
    }
    return date;
}

}  // namespace vantrel
