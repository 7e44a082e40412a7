// SPDX-License-Identifier: GPL-3.0-or-later
// Civil instants of UT, Julian Days and POSIX seconds.
#include "ephem/civil_time.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "ephem/civil_calendar.hpp"
#include "ephem/constants.hpp"
#include "ephem/time_units.hpp"

namespace vantrel {

namespace {

using std::chrono::days;
using std::chrono::seconds;
using std::chrono::sys_days;
using std::chrono::sys_seconds;

// Converts between civil fields, Julian Days and POSIX seconds, and prints instants as text. Whole
// seconds are the hub: a Julian Day is first rounded to a second, then split into proleptic
// Gregorian fields, which both text routines pass here with their own format. civilToJD stands
// apart, adding day and time to jdOfDayZero under the program's calendar.
std::string civilText(const CivilTime& c, const char* format) {
    char text[64];
    std::snprintf(text, sizeof text, format, c.year, c.month, c.day, c.hour, c.minute, c.second);
    return text;
}

}  // namespace

double civilToJD(int year, int month, int day, int hour, int minute, double second) {
    const bool gregorian =
        year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 15)));
    // The double second makes both inner divisions floating point: 18:30:00 gives (18 + 30 / 60) /
    // 24 = 0.770833.
    const double dayFraction =
        (hour + (minute + second / secondsPerMinute) / minutesPerHour) / hoursPerDay;
    return jdOfDayZero(year, month, gregorian) + day + dayFraction;
}

double julianDayOfUnixSeconds(long long unixSeconds) {
    return unixEpochJulianDay + static_cast<double>(unixSeconds) / secondsPerDay;
}

long long unixSecondsOfJulianDay(double jdUT) {
    // Rounding here, before any split into fields, lets a carry run through to the date:
    // 23:59:59.7 becomes 00:00:00 of the next day, not second 60.
    return std::llround((jdUT - unixEpochJulianDay) * secondsPerDay);
}

CivilTime civilOfUnixSeconds(long long unixSeconds) {
    const sys_seconds instant{seconds(unixSeconds)};
    // floor, unlike a truncating cast, keeps inDay from going negative before 1970: -1 gives
    // 1969-12-31 with inDay 86399, hence 23:59:59.
    const sys_days date = std::chrono::floor<days>(instant);
    const std::chrono::year_month_day ymd{date};
    const auto inDay = static_cast<int>((instant - date).count());
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            inDay / secondsPerHour,
            inDay / secondsPerMinute % minutesPerHour,
            inDay % secondsPerMinute};
}

long long unixSecondsOfCivil(const CivilTime& civil) {
    const sys_days date{std::chrono::year{civil.year} /
                        std::chrono::month{static_cast<unsigned>(civil.month)} /
                        std::chrono::day{static_cast<unsigned>(civil.day)}};
    const sys_seconds instant = date + std::chrono::hours(civil.hour) +
                                std::chrono::minutes(civil.minute) + seconds(civil.second);
    return instant.time_since_epoch().count();
}

CivilTime civilOfJulianDay(double jdUT) { return civilOfUnixSeconds(unixSecondsOfJulianDay(jdUT)); }

std::string isoUtcText(double jdUT) {
    return civilText(civilOfJulianDay(jdUT), "%04d-%02d-%02dT%02d:%02d:%02dZ");
}

std::string formatInstant(double jdUT) {
    return civilText(civilOfJulianDay(jdUT), "%04d-%02d-%02d %02d:%02d:%02d");
}

}  // namespace vantrel
