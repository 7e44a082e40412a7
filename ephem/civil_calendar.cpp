// SPDX-License-Identifier: GPL-3.0-or-later
// The program's calendar: month lengths and the Julian Day of a month's day 0.
#include "ephem/civil_calendar.hpp"

#include <cmath>

#include "ephem/time_units.hpp"

namespace vantrel {
namespace {

// Gives month lengths and the Julian Day from which a month's days are counted, by pure arithmetic
// with no state. Neither routine checks its arguments, so callers must pass a month from 1 to 12.
constexpr int february = 2;
constexpr int leapCycle = 4;
constexpr float dayFactor = 30.6001f;  // single precision: 30.600099563598633
constexpr double yearLength = 365.25;
constexpr int yearOffset = 4716;
constexpr double jdOffset = 1524.5;

}  // namespace

int monthLength(int month, int year) {
    if (month == 4 || month == 6 || month == 9 || month == 11) {
        return 30;
    }
    if (month == february) {
        return year % leapCycle == 0 ? 29 : 28;
    }
    return 31;
}

double jdOfDayZero(int year, int month, bool gregorian) {
    int Y = year;
    int M = month;
    // January 2000, Gregorian, becomes month 13 of 1999: A = 19, B = 4 - 19 + 2 = -13, and 2452653
    // + 428 - 1537.5 = 2451543.5.
    if (M <= february) {
        Y -= 1;
        M += monthsPerYear;
    }
    const int A = Y / 100;
    const int B = gregorian ? A / 4 - A + 2 : 0;
    const double yearDays = std::floor(yearLength * (Y + yearOffset));
    const double monthDays = std::floor(static_cast<double>(dayFactor) * (M + 1));
    return yearDays + monthDays + (B - jdOffset);
}

}  // namespace vantrel
