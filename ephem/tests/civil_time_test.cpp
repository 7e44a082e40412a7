// SPDX-License-Identifier: GPL-3.0-or-later
// Civil instants against Julian Days, POSIX seconds and ISO text.
#include "ephem/civil_time.hpp"

#include <gtest/gtest.h>

#include <array>

namespace vantrel {
namespace {

constexpr double second = 1.0 / 86400.0;  // in days

TEST(CivilTime, JulianDaysAsIsoText) {
    struct Case {
        double jd;
        const char* iso;
        const char* source;
    };
    const Case cases[] = {
        {2451545.0, "2000-01-01T12:00:00Z", "J2000.0"},
        {2440587.5, "1970-01-01T00:00:00Z", "the Unix epoch"},
        {2440587.5 - second, "1969-12-31T23:59:59Z", "the second before it"},
        {2436116.31, "1957-10-04T19:26:24Z", "Meeus, Astronomical Algorithms, example 7.a"},
        {2415079.5, "1900-03-01T00:00:00Z", "1900 has no 29 February in the Gregorian calendar"},
        {2451603.5, "2000-02-29T00:00:00Z", "2000 has one"},
        {2378496.5, "1800-01-01T00:00:00Z", "the precise mode's first year"},
        {2524592.5, "2199-12-31T00:00:00Z", "and its last day"},
        {2461041.5 - 0.4 * second, "2026-01-01T00:00:00Z", "0.4 s before a year rounds up"},
        {2461041.5 - 0.6 * second, "2025-12-31T23:59:59Z", "0.6 s before it stays"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isoUtcText(c.jd), c.iso) << c.source;
    }
    EXPECT_EQ(formatInstant(2451545.0), "2000-01-01 12:00:00");
}

// Whole seconds survive the round trips through the civil fields and through
// the Julian Day, before 1970 as after, at a prime step that visits every
// month, hour, minute and second over 1800 to 2200.
TEST(CivilTime, WholeSecondsRoundTrip) {
    const long long from = -5364662400LL;  // 1800-01-01T00:00:00Z
    const long long to = 7258118400LL;     // 2200-01-01T00:00:00Z
    int checked = 0;
    for (long long s = from; s < to; s += 86399LL * 37 + 61) {
        const CivilTime c = civilOfUnixSeconds(s);
        ASSERT_EQ(unixSecondsOfCivil(c), s) << isoUtcText(julianDayOfUnixSeconds(s));
        ASSERT_EQ(unixSecondsOfJulianDay(julianDayOfUnixSeconds(s)), s);
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}

// civilToJD follows the program's calendar (every fourth year a leap year,
// the Julian calendar before 1582 October 15); in the Gregorian years where
// the two calendars agree it is the inverse of civilOfJulianDay.
TEST(CivilTime, ProgramCalendarJulianDays) {
    struct Case {
        int year, month, day, hour, minute;
        double jd;
        const char* source;
    };
    const Case cases[] = {
        {2000, 1, 1, 12, 0, 2451545.0, "J2000.0"},
        {1582, 10, 15, 0, 0, 2299160.5, "the first Gregorian day"},
        {1582, 10, 4, 0, 0, 2299159.5, "the last Julian day"},
        {333, 1, 27, 12, 0, 1842713.0, "Meeus, Astronomical Algorithms, example 7.b (Julian)"},
        {1900, 2, 29, 0, 0, 2415079.5, "the program's 29 February 1900 is 1 March"},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(civilToJD(c.year, c.month, c.day, c.hour, c.minute), c.jd) << c.source;
    }
    const CivilTime c = civilOfJulianDay(civilToJD(2027, 3, 14, 21, 7, 30.0));
    EXPECT_EQ((std::array{c.year, c.month, c.day, c.hour, c.minute, c.second}),
              (std::array{2027, 3, 14, 21, 7, 30}));
}

}  // namespace
}  // namespace vantrel
