// SPDX-License-Identifier: GPL-3.0-or-later
// The program's civil calendar: the lengths of its months and the Julian Day
// from which the days of a month are counted, and the months' names.
#pragma once

#include <array>
#include <string_view>

#include "ephem/time_units.hpp"

namespace vantrel {

// The months' names as the lists and their headings print them, January at
// index 0.
inline constexpr std::array<std::string_view, monthsPerYear> monthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Days in the month (1 to 12) of the year under the program's calendar:
// every year divisible by 4 is a leap year, with no century rule (1900 and
// 2100 have a 29 February); months 4, 6, 9 and 11 have 30 days, the others
// but February 31.
int monthLength(int month, int year);

// The Julian Day of 0h UT of day 0 of a month (the last day of the month
// before it), to which the day of the month, with the time as fraction, is
// added to give the instant's Julian Day.
// Given:    year and month (1 to 12), and whether the date is Gregorian.
// Returned: floor(365.25 (Y + 4716)) + floor(30.6001 (M + 1)) + B - 1524.5,
//           a whole number and a half, exact in double precision; Y and M are
//           the year and month counted from March (January and February as
//           months 13 and 14 of the year before), B = 2 - A + A / 4 with
//           A = Y / 100 in the Gregorian calendar and B = 0 in the Julian.
// Notes:    30.6001 is held in single precision, as the program holds it;
//           for months 1 to 12 the floor is that of the exact factor. The
//           caller decides which calendar a date belongs to. No check of
//           month or year.
double jdOfDayZero(int year, int month, bool gregorian);

}  // namespace vantrel
