// SPDX-License-Identifier: GPL-3.0-or-later
// Civil instants of the program's calendar as Julian Days, and the range of
// time that one month's table covers.
#pragma once

#include <string>

namespace vantrel {

// JD of a civil instant of UT: jdOfDayZero of the month (civil_calendar.hpp)
// plus the day and the time, so a 29 February of 1900 or 2100 is the same
// instant as 1 March, as in the program. It differs from the program's
// calendarToJD in two ways: the day and time are kept in double precision
// (calendarToJD rounds the day with its fraction to single precision), and
// the Gregorian calendar starts on 1582 October 15 (calendarToJD takes
// October 5 to 14 as Gregorian dates too).
double civilToJD(int year, int month, int day, int hour, int minute, double second = 0.0);

// A JD of UT as "YYYY-MM-DD hh:mm:ss" in the Gregorian calendar (the
// seconds rounded to the nearest whole one).
std::string formatInstant(double jdUT);

// A month of the table: its first swept instant (00:00 UT of day 1) and its
// last (23:59 UT of its last day by monthLength), as JDs of UT.
struct MonthWindow {
    int year;
    int month;
    double firstInstant;
    double lastInstant;
};

// Throws std::invalid_argument naming the month when it is not 1 to 12.
MonthWindow monthWindow(int year, int month);

}  // namespace vantrel
