// SPDX-License-Identifier: GPL-3.0-or-later
// Calendar dates to Julian Days, around the 1582 calendar change and with the
// day rounded to single precision.
#include <gtest/gtest.h>

#include "ephem/julian_day.hpp"

namespace vantrel {
namespace {

TEST(JulianDay, CalendarToJD) {
    // Every expected value is exact: the day's single-precision value added to
    // whole and half days, so the results are compared to 0 seconds.
    struct Case {
        CalendarDate date;
        double jd;
        const char* source;
    };
    const Case cases[] = {
        {{2000, 1, 1.5}, 2451545.0, "J2000.0"},
        {{-4712, 1, 1.5}, 0.0, "the origin of the Julian Day"},
        {{1582, 10, 4.0}, 2299159.5, "last Julian day of the calendar change"},
        {{1582, 10, 4.5}, 2299160.0, "noon of October 4 is still Julian"},
        {{1582, 10, 4.9999999},
         2299160.5,
         "last fraction of October 4: Julian, though the day rounds to 5.0 in single precision"},
        {{1582, 10, 5.0}, 2299150.5, "October 5 counts as Gregorian"},
        {{1582, 10, 15.0}, 2299160.5, "first Gregorian day"},
        {{1582, 11, 1.0}, 2299177.5, "Gregorian by the month alone"},
        {{1582, 9, 30.0}, 2299155.5, "Julian by the month alone"},
        {{1957, 10, 4.81},
         2436111.5 + static_cast<double>(4.81f),
         "Sputnik 1, 2436116.31, with the day 4.81 rounded to single precision"},
        {{333, 1, 27.5}, 1842713.0, "a Julian date in January"},
        {{1900, 1, 1.0}, 2415020.5, "Gregorian century year, January"},
        {{1600, 12, 31.0}, 2305812.5, "Gregorian leap century year"},
        {{0, 1, 1.0}, 1721057.5, "the dialogue's first year"},
        {{9999, 12, 31.0}, 5373483.5, "the dialogue's last year: no 16-bit overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(calendarToJD(c.date), c.jd);
    }
}

TEST(JulianDay, DayFractionIsSinglePrecision) {
    // 4.81 as a float is 4.80999994277954, about 5 ms of time below 4.81.
    const double jd = calendarToJD({1957, 10, 4.81});
    const double secondsBelow = (2436116.31 - jd) * 86400.0;
    EXPECT_NEAR(secondsBelow, 0.00494, 0.00001);
}

TEST(JulianDay, JulianCenturies) {
    struct Case {
        double jd;
        double T;
    };
    const Case cases[] = {
        {2451545.0, 0.0},
        {2451545.0 + 36525.0, 1.0},
        {2415020.0, -1.0},
        {2451545.0 + 9131.25, 0.25},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(julianCenturies(c.jd), c.T) << c.jd;
    }
}

}  // namespace
}  // namespace vantrel
