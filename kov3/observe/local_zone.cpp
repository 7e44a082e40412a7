// SPDX-License-Identifier: GPL-3.0-or-later
// UTC and IANA zones (through the date/tz library with the system's database,
// where the build found it), and the text forms of instants.
#include "kov3/observe/local_zone.hpp"

#include <cstdio>
#include <cstdlib>

#include "ephem/civil_time.hpp"

#ifdef VANTREL_HAVE_TZ
#include <date/tz.h>
#endif

namespace vantrel::observe {

namespace {

using std::chrono::seconds;

// Converts instants between UT and a zone's wall clock, and writes them as text. A null zone_
// stands for UTC and makes both conversions pass the time through unchanged; other zones need a
// build with VANTREL_HAVE_TZ, and named throws ZoneError without it. Wall times are kept as
// seconds already shifted by the offset, which lets the same split into calendar fields serve the
// UT and the local forms.
CivilTime civil(std::chrono::sys_seconds t) {
    return civilOfUnixSeconds(t.time_since_epoch().count());
}

}  // namespace

bool zoneSupportBuilt() {
#ifdef VANTREL_HAVE_TZ
    return true;
#else
    return false;
#endif
}

LocalZone LocalZone::utc() { return LocalZone("UTC", nullptr); }

LocalZone LocalZone::named(const std::string& name) {
    // Answered before the database is consulted, so UTC works in either build.
    if (name == "UTC") {
        return utc();
    }
#ifdef VANTREL_HAVE_TZ
    try {
        // An unknown name makes locate_zone throw a runtime_error, which is turned into ZoneError
        // so that both builds report a bad zone by the same type.
        return LocalZone(name, date::locate_zone(name));
    } catch (const std::runtime_error&) {
        throw ZoneError("time zone \"" + name +
                        "\" is not in the system's time-zone database (an IANA name such as "
                        "Europe/Paris is expected)");
    }
#else
    throw ZoneError("time zone \"" + name +
                    "\": this build has no time-zone support (the date/tz library, Debian "
                    "libhowardhinnant-date-dev, was not found); only UTC is available");
#endif
}

LocalTime LocalZone::toLocal(UtSeconds ut) const {
    if (zone_ == nullptr) {
        return LocalTime{ut, 0, "UTC"};
    }
#ifdef VANTREL_HAVE_TZ
    const date::sys_info info = zone_->get_info(ut);
    const int offset = static_cast<int>(info.offset.count());
    // With an offset of 7200, 20:00 UT gives a wall time of 22:00. The shifted value is for
    // display and is no longer a UT instant.
    return LocalTime{ut + seconds(offset), offset, info.abbrev};
#else
    return LocalTime{ut, 0, "UTC"};
#endif
}

UtSeconds LocalZone::toUt(std::chrono::sys_seconds wall) const {
    if (zone_ == nullptr) {
        return wall;
    }
#ifdef VANTREL_HAVE_TZ
    const date::local_seconds local{wall.time_since_epoch()};
    // When clocks go back, a wall time can occur twice, and earliest takes the first: 02:30 in
    // Paris becomes 00:30 UT, not 01:30. A wall time skipped when clocks go forward gives the
    // instant of the change.
    return zone_->to_sys(local, date::choose::earliest);
#else
    return wall;
#endif
}

std::string formatUtc(UtSeconds ut) {
    const CivilTime c = civil(ut);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day,
                  c.hour, c.minute, c.second);
    return text;
}

std::string formatLocal(const LocalTime& local) {
    const CivilTime c = civil(local.wall);
    // The sign is printed separately, so the division works on the size alone: -12600 seconds
    // gives 210 minutes and prints as -03:30.
    const int offsetMinutes = std::abs(local.offsetSeconds) / 60;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", c.year, c.month,
                  c.day, c.hour, c.minute, c.second, local.offsetSeconds < 0 ? '-' : '+',
                  offsetMinutes / 60, offsetMinutes % 60);
    return text;
}

std::string formatLocalMinute(const LocalTime& local) {
    // Seconds are dropped, not rounded, so 21:59:59 shows as 21:59.
    const CivilTime c = civil(local.wall);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", c.year, c.month, c.day, c.hour,
                  c.minute);
    return text;
}

std::string formatIcsUtc(UtSeconds ut) {
    const CivilTime c = civil(ut);
    char text[24];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", c.year, c.month, c.day, c.hour,
                  c.minute, c.second);
    return text;
}

UtSeconds utInstant(int year, int month, int day, int hour, int minute, int second) {
    return UtSeconds(seconds(unixSecondsOfCivil({year, month, day, hour, minute, second})));
}

// A double near 2460000 resolves about 40 microseconds of a day count, ample for telling whole
// seconds apart.
double julianDay(UtSeconds ut) { return julianDayOfUnixSeconds(ut.time_since_epoch().count()); }

UtSeconds utFromJulianDay(double jdUT) { return UtSeconds(seconds(unixSecondsOfJulianDay(jdUT))); }

}  // namespace vantrel::observe
