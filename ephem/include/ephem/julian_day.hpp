// SPDX-License-Identifier: GPL-3.0-or-later
// Calendar dates to Julian Days and Julian centuries.
#pragma once

#include "ephem/shared_types.hpp"

namespace vantrel {

// Julian Day of a calendar instant, Julian calendar up to the end of
// 1582 October 4, Gregorian from October 5 on (October 5 to 14 are converted
// as Gregorian dates); the test is made on the date's own year, month and
// whole day. Given year and month as 16-bit integers, day with the time as
// fraction. Returns the Julian Day as a double.
// The day is rounded to single precision and added to jdOfDayZero of the
// month (civil_calendar.hpp), which moves the instant by up to half a
// single-precision step: 0.08 s of time on days 16 to 31. No check of month
// or day.
// Reference: J. Meeus, Astronomical Algorithms, 1st ed. (Willmann-Bell,
// 1991), chapter "Julian Day".
double calendarToJD(const CalendarDate& date);

// Julian centuries of 36525 days from JD 2451545.0: (jd - 2451545) / 36525.
double julianCenturies(double jd);

}  // namespace vantrel
