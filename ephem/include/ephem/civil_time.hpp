// SPDX-License-Identifier: GPL-3.0-or-later
// Civil dates and times of UT against Julian Days, POSIX seconds and ISO 8601
// text: the one conversion the lists, the reports and the reference use.
//
// The month table keeps its own calendarToJD (julian_day.hpp), which rounds
// the day with its fraction to single precision and takes 1582 October 5 to 14
// as Gregorian dates; the routines here keep every value in double precision
// or whole seconds.
#pragma once

#include <string>

namespace vantrel {

// A civil instant to the second. UT is taken as UTC: no leap seconds.
struct CivilTime {
    int year;
    int month;  // 1 to 12
    int day;    // 1 to 31
    int hour;
    int minute;
    int second;
};

// JD of a civil instant of UT in the program's calendar: jdOfDayZero of the
// month (civil_calendar.hpp) plus the day and the time, so a 29 February of
// 1900 or 2100 is the same instant as 1 March, as in the table. Julian calendar
// before 1582 October 15, Gregorian from then on. No check of the fields.
double civilToJD(int year, int month, int day, int hour, int minute, double second = 0.0);

// Seconds since 1970-01-01T00:00:00 UTC (POSIX time) and Julian Days of UT.
// Given:    a count of POSIX seconds, or a JD of UT.
// Returned: JD = 2440587.5 + seconds / 86400; the other way the nearest whole
//           second, (JD - 2440587.5) x 86400 rounded half away from zero.
// Notes:    the JD resolves 40 us near JD 2.5e6, so the round trip of a whole
//           second is exact.
double julianDayOfUnixSeconds(long long unixSeconds);
long long unixSecondsOfJulianDay(double jdUT);

// The civil instant of POSIX seconds and back, in the proleptic Gregorian
// calendar (every year divisible by 4 a leap year but the centuries not
// divisible by 400, before 1582 as after). The inverse takes a valid date.
CivilTime civilOfUnixSeconds(long long unixSeconds);
long long unixSecondsOfCivil(const CivilTime& civil);

// The civil instant of a JD of UT rounded to the nearest second, Gregorian.
CivilTime civilOfJulianDay(double jdUT);

// A JD of UT as ISO 8601 text, to the nearest second, Gregorian:
// isoUtcText gives "2026-12-24T18:00:00Z", formatInstant "2026-12-24 18:00:00".
std::string isoUtcText(double jdUT);
std::string formatInstant(double jdUT);

}  // namespace vantrel
