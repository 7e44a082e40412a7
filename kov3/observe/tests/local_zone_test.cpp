// SPDX-License-Identifier: GPL-3.0-or-later
// UTC to civil time across the daylight-saving changes, from the IANA database
// (offsets and change instants as the database and the zones' laws give them).
#include <gtest/gtest.h>

#include <string>

#include "kov3/observe/local_zone.hpp"

namespace vantrel::observe {
namespace {

TEST(LocalZone, UtcAndTextForms) {
    const LocalZone utc = LocalZone::utc();
    const UtSeconds t = utInstant(1998, 3, 1, 19, 23, 45);
    EXPECT_EQ(formatUtc(t), "1998-03-01T19:23:45Z");
    EXPECT_EQ(formatLocal(utc.toLocal(t)), "1998-03-01T19:23:45+00:00");
    EXPECT_EQ(formatIcsUtc(t), "19980301T192345Z");
    EXPECT_EQ(formatLocalMinute(utc.toLocal(t)), "1998-03-01 19:23");
    // JD of 1998 March 1, 19:23:45 UT (Meeus ch. 7: 2450873.5 at 0h).
    EXPECT_NEAR(julianDay(t), 2450873.5 + (19 * 3600 + 23 * 60 + 45) / 86400.0, 1e-9);
    EXPECT_EQ(LocalZone::named("UTC").name(), "UTC");
}

TEST(LocalZone, DaylightSavingChanges) {
    if (!zoneSupportBuilt()) {
        GTEST_SKIP() << "built without the date/tz library";
    }
    struct Case {
        const char* zone;
        UtSeconds ut;
        const char* local;
        const char* source;
    };
    // EU rule: summer time from the last Sunday of March to the last Sunday of
    // October, 01:00 UTC. New South Wales: daylight time ends on the first
    // Sunday of April at 03:00 local and begins on the first Sunday of October
    // at 02:00 local. Newfoundland keeps a half-hour offset west of Greenwich.
    const Case cases[] = {
        {"Europe/Paris", utInstant(2024, 3, 31, 0, 59, 59), "2024-03-31T01:59:59+01:00",
         "last second of CET"},
        {"Europe/Paris", utInstant(2024, 3, 31, 1, 0, 0), "2024-03-31T03:00:00+02:00",
         "first second of CEST"},
        {"Europe/Paris", utInstant(2024, 10, 27, 0, 59, 59), "2024-10-27T02:59:59+02:00",
         "last second of CEST"},
        {"Europe/Paris", utInstant(2024, 10, 27, 1, 0, 0), "2024-10-27T02:00:00+01:00",
         "CET again, 02:00 repeats"},
        {"Australia/Sydney", utInstant(2024, 4, 6, 15, 59, 59), "2024-04-07T02:59:59+11:00",
         "last second of AEDT"},
        {"Australia/Sydney", utInstant(2024, 4, 6, 16, 0, 0), "2024-04-07T02:00:00+10:00", "AEST"},
        {"Australia/Sydney", utInstant(2024, 10, 5, 15, 59, 59), "2024-10-06T01:59:59+10:00",
         "last second of AEST"},
        {"Australia/Sydney", utInstant(2024, 10, 5, 16, 0, 0), "2024-10-06T03:00:00+11:00", "AEDT"},
        {"America/St_Johns", utInstant(2024, 1, 15, 12, 0, 0), "2024-01-15T08:30:00-03:30",
         "NST, half hour"},
    };
    for (const Case& c : cases) {
        const LocalZone zone = LocalZone::named(c.zone);
        EXPECT_EQ(zone.name(), c.zone);
        EXPECT_EQ(formatLocal(zone.toLocal(c.ut)), c.local) << c.zone << ", " << c.source;
    }
    EXPECT_EQ(LocalZone::named("Europe/Paris").toLocal(utInstant(2024, 7, 1)).abbreviation, "CEST");
}

TEST(LocalZone, UnknownZoneIsNamed) {
    for (const char* name : {"Europe/Atlantis", "Mars/Olympus_Mons", "../../etc/passwd", ""}) {
        try {
            LocalZone::named(name);
            ADD_FAILURE() << "accepted zone \"" << name << "\"";
        } catch (const ZoneError& e) {
            EXPECT_NE(std::string(e.what()).find("time zone \"" + std::string(name) + "\""),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace vantrel::observe
