// SPDX-License-Identifier: GPL-3.0-or-later
// The program's calendar: month lengths without the century rule, and the
// whole-day count that the Julian Day conversions share.
#include "ephem/civil_calendar.hpp"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(CivilCalendar, MonthLengthsTreatEveryFourthYearAsLeap) {
    struct Case {
        int month;
        int year;
        int days;
    };
    // The program's rule: no century rule, so 1900 and 2100 are leap years.
    const Case cases[] = {
        {1, 1998, 31}, {2, 1998, 28}, {2, 1996, 29},  {2, 2000, 29},  {2, 1900, 29},
        {2, 2100, 29}, {2, 0, 29},    {3, 1998, 31},  {4, 1998, 30},  {6, 1998, 30},
        {7, 1998, 31}, {9, 1998, 30}, {11, 1998, 30}, {12, 1998, 31},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(monthLength(c.month, c.year), c.days) << c.month << "/" << c.year;
    }
}

TEST(CivilCalendar, DayZeroOfEachMonth) {
    struct Case {
        int year;
        int month;
        bool gregorian;
        double jd;
        const char* source;
    };
    const Case cases[] = {
        {2000, 1, true, 2451543.5, "J2000.0 (JD 2451545.0) is day 1.5 of January 2000"},
        {1582, 10, false, 2299155.5, "October 4, 1582 (Julian) is JD 2299159.5"},
        {1582, 10, true, 2299145.5, "October 15, 1582 (Gregorian) is JD 2299160.5"},
        {-4712, 1, false, -1.5, "JD 0 is noon of January 1, 4713 BC (Julian)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(jdOfDayZero(c.year, c.month, c.gregorian), c.jd);
    }
}

TEST(CivilCalendar, DayZerosStepByTheMonthLengthsButForCenturyFebruaries) {
    // The Julian Day keeps the Gregorian century rule that monthLength drops:
    // the sweep's 29 February 1900 is the same Julian Day as 1 March.
    for (const int year : {1996, 1998, 2000, 2024}) {
        for (int month = 1; month < 12; ++month) {
            EXPECT_EQ(jdOfDayZero(year, month + 1, true) - jdOfDayZero(year, month, true),
                      monthLength(month, year))
                << month << "/" << year;
        }
    }
    EXPECT_EQ(jdOfDayZero(1900, 3, true) - jdOfDayZero(1900, 2, true), 28.0);
    EXPECT_EQ(monthLength(2, 1900), 29);
}

}  // namespace
}  // namespace vantrel
