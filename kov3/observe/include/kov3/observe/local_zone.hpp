// SPDX-License-Identifier: GPL-3.0-or-later
// Civil time of the observer: UTC or an IANA time zone from the system's
// database, and the instants' text forms used by the lists.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>

namespace date {
class time_zone;
}

namespace vantrel::observe {

// An instant of UT to the second (UT taken as UTC, no leap seconds).
using UtSeconds = std::chrono::sys_seconds;

// A zone name the database does not know, or any zone but UTC in a build
// without time-zone support; the message names the zone.
class ZoneError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// Whether this build reads IANA zones (the date/tz library was found).
bool zoneSupportBuilt();

// An instant in a zone's civil time.
struct LocalTime {
    std::chrono::sys_seconds wall;  // the local wall-clock reading, held as if it were UTC
    int offsetSeconds;              // local minus UTC, daylight saving included
    std::string abbreviation;       // "CET", "CEST", "AEDT", "UTC"
};

class LocalZone {
  public:
    // Coordinated Universal Time, offset 0.
    static LocalZone utc();
    // Given an IANA name ("Europe/Paris"); "UTC" always works.
    // Throws ZoneError naming the zone when the database has no such zone or
    // the build has no time-zone support.
    static LocalZone named(const std::string& name);

    const std::string& name() const { return name_; }
    // The civil time of the zone at a UT instant, with the offset in force then.
    LocalTime toLocal(UtSeconds ut) const;
    // The UT instant of a wall-clock reading of the zone (held as if it were
    // UTC). A reading that occurs twice, when the clocks go back, is taken at
    // its first occurrence; one that the clocks skip, at the instant of the
    // change.
    UtSeconds toUt(std::chrono::sys_seconds wall) const;

  private:
    LocalZone(std::string name, const date::time_zone* zone)
        : name_(std::move(name)), zone_(zone) {}

    std::string name_;
    const date::time_zone* zone_;  // null for UTC
};

// "1998-03-01T19:23:45Z".
std::string formatUtc(UtSeconds ut);
// "1998-03-01T20:23:45+01:00" (offset -03:30 west of Greenwich).
std::string formatLocal(const LocalTime& local);
// "1998-03-01 20:23" for the header lines.
std::string formatLocalMinute(const LocalTime& local);
// "19980301T192345Z", the iCalendar form of a UTC instant.
std::string formatIcsUtc(UtSeconds ut);

// UT instants from a civil date and time, and Julian Days of them.
UtSeconds utInstant(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
double julianDay(UtSeconds ut);
// The UT instant nearest to a JD of UT, to the second.
UtSeconds utFromJulianDay(double jdUT);

}  // namespace vantrel::observe
