// Civil instants of the program's calendar as Julian Days, and the range of
// time that one month's table covers.
#pragma once

#include <string>

namespace vantrel {

// JD of a civil instant of UT: Gregorian calendar from 1582 October 15,
// Julian before it, as the program converts its instants (a 29 February
// of 1900 or 2100 is therefore the same instant as 1 March).
double civilToJD(int year, int month, int day, int hour, int minute, double second = 0.0);

// A JD of UT as "YYYY-MM-DD hh:mm:ss" in the Gregorian calendar (the
// seconds rounded to the nearest whole one).
std::string formatInstant(double jdUT);

// The number of days the program's sweep gives the month: every February of
// a year divisible by 4 has 29, with no century rule.
int sweepMonthLength(int month, int year);

// A month of the table: its first swept instant (00:00 UT of day 1) and its
// last (23:59 UT of its last day), as JDs of UT.
struct MonthWindow {
    int year;
    int month;
    double firstInstant;
    double lastInstant;
};

// Throws std::invalid_argument naming the month when it is not 1 to 12.
MonthWindow monthWindow(int year, int month);

}  // namespace vantrel
