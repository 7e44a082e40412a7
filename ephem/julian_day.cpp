// SPDX-License-Identifier: GPL-3.0-or-later
// Calendar dates to Julian Days and Julian centuries from J2000.
#include "ephem/julian_day.hpp"

#include <cmath>

#include "ephem/civil_calendar.hpp"
#include "ephem/constants.hpp"

namespace vantrel {

namespace {

// Gregorian from 1582 October 5 on (the days 5 to 14, which the calendar
// change skipped, count as Gregorian); every instant up to the end of
// 1582 October 4 is Julian. Tested on the date itself, not on Y and M.
bool isGregorian(const CalendarDate& date) {
    if (date.year != 1582) {
        return date.year > 1582;
    }
    if (date.month != 10) {
        return date.month > 10;
    }
    return std::floor(date.day) >= 5.0;
}

}  // namespace

double calendarToJD(const CalendarDate& date) {
    const float D = static_cast<float>(date.day);
    // A day from 1 to 32 in single precision is a multiple of 2^-23, so its
    // sum with the whole-and-half day count is exact below JD 2^29.
    return jdOfDayZero(date.year, date.month, isGregorian(date)) + static_cast<double>(D);
}

double julianCenturies(double jd) { return (jd - j2000) / daysPerJulianCentury; }

}  // namespace vantrel
