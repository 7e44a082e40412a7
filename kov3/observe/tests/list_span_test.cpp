// SPDX-License-Identifier: GPL-3.0-or-later
// The list's spans: days of the observer's calendar from local midnight, and
// nights between twilights at Paris and Sydney, across midnight and across a
// change of daylight saving time, from the shipped term files.
#include <gtest/gtest.h>

#include "ephem/jupiter_and_sun.hpp"
#include "kov3/observe/list_span.hpp"
#include "kov3/observe/listed_event.hpp"
#include "kov3/observe/night_groups.hpp"
#include "shipped_planet_terms.hpp"

namespace vantrel::observe {
namespace {

using std::chrono::seconds;
using std::chrono::sys_days;

sys_days day(int year, int month, int d) {
    return std::chrono::floor<std::chrono::days>(utInstant(year, month, d));
}

TEST(ListSpan, DaysRunFromLocalMidnight) {
    const ListSpan month = daySpan(day(2026, 12, 1), day(2027, 1, 1), LocalZone::utc());
    EXPECT_EQ(month.name, "December 2026 (UT month)");
    EXPECT_EQ(month.begin, utInstant(2026, 12, 1));
    EXPECT_EQ(month.end, utInstant(2027, 1, 1));
    EXPECT_EQ(daySpan(day(2026, 12, 20), day(2027, 1, 10), LocalZone::utc()).name,
              "2026-12-20 to 2027-01-09 (days of UT)");
    if (!zoneSupportBuilt()) {
        GTEST_SKIP() << "built without the date/tz library";
    }
    // Sydney's December runs from 1 December 00:00 AEDT (UT+11).
    const ListSpan sydney =
        daySpan(day(2026, 12, 1), day(2027, 1, 1), LocalZone::named("Australia/Sydney"));
    EXPECT_EQ(sydney.begin, utInstant(2026, 11, 30, 13));
    EXPECT_EQ(sydney.end, utInstant(2026, 12, 31, 13));
    EXPECT_EQ(sydney.name, "2026-12-01 to 2026-12-31 (local days)");
    // Paris's 28 March 2027 has 23 hours: the clocks go forward at 01:00 UT.
    const ListSpan shortDay =
        daySpan(day(2027, 3, 28), day(2027, 3, 29), LocalZone::named("Europe/Paris"));
    EXPECT_EQ(shortDay.end - shortDay.begin, std::chrono::hours(23));
}

struct NightCase {
    const char* where;
    ObserverSite site;
    const char* zone;
    sys_days evening;
    const char* dusk;  // local, as the list shows it
    const char* dawn;
};

// Each night begins at the first second after local noon with the Sun at or
// below -6 degrees and ends at the first second after that with the Sun above
// it. The local times are this program's; civil twilight for these dates is
// about 38 minutes after sunset at Paris in December (sunset 16:55 CET) and
// 28 minutes at Sydney in summer (sunset 20:10 AEDT).
TEST(ListSpan, NightsBetweenTwilights) {
    if (!zoneSupportBuilt()) {
        GTEST_SKIP() << "built without the date/tz library";
    }
    const TermStore store = loadedStore();
    const std::vector<NightCase> cases = {
        {"Paris in December",
         {48.853, 2.350, 35},
         "Europe/Paris",
         day(2026, 12, 19),
         "2026-12-19T17:32:32+01:00",
         "2026-12-20T08:03:26+01:00"},
        {"Paris as the clocks go forward",
         {48.853, 2.350, 35},
         "Europe/Paris",
         day(2027, 3, 27),
         "2027-03-27T19:45:17+01:00",
         "2027-03-28T07:05:44+02:00"},
        {"Sydney on new year's eve",
         {-33.87, 151.21, 50},
         "Australia/Sydney",
         day(2026, 12, 31),
         "2026-12-31T20:38:10+11:00",
         "2027-01-01T05:18:20+11:00"},
        {"Sydney as the clocks go back",
         {-33.87, 151.21, 50},
         "Australia/Sydney",
         day(2027, 4, 3),
         "2027-04-03T19:13:21+11:00",
         "2027-04-04T05:44:09+10:00"},
    };
    for (const NightCase& c : cases) {
        const LocalZone zone = LocalZone::named(c.zone);
        const auto sun = [&](UtSeconds t) {
            return siteViewAt(store, c.site, t, VisibilityLimits{}).sunAltitudeDeg;
        };
        const ListSpan night = nightSpan(c.evening, zone, sun, -6.0);
        EXPECT_EQ(formatLocal(zone.toLocal(night.begin)), c.dusk) << c.where;
        EXPECT_EQ(formatLocal(zone.toLocal(night.end)), c.dawn) << c.where;
        EXPECT_LE(sun(night.begin), -6.0) << c.where;
        EXPECT_GT(sun(night.begin - seconds(1)), -6.0) << c.where;
        EXPECT_GT(sun(night.end), -6.0) << c.where;
        EXPECT_LE(sun(night.end - seconds(1)), -6.0) << c.where;
        EXPECT_EQ(nightOf(night.begin, zone), c.evening) << c.where;
        EXPECT_EQ(nightOf(night.end, zone), c.evening) << c.where;
    }
}

TEST(ListSpan, ANightWithoutTwilightIsRefused) {
    // At 70 N in June the Sun stays far above -6 degrees.
    const TermStore store = loadedStore();
    const ObserverSite tromso{69.65, 18.96, 0};
    const auto sun = [&](UtSeconds t) {
        return siteViewAt(store, tromso, t, VisibilityLimits{}).sunAltitudeDeg;
    };
    EXPECT_THROW(nightSpan(day(2026, 6, 21), LocalZone::utc(), sun, -6.0), NightError);
    // In Svalbard's polar night it is dark from noon to noon.
    const ObserverSite svalbard{78.22, 15.65, 0};
    const auto polarSun = [&](UtSeconds t) {
        return siteViewAt(store, svalbard, t, VisibilityLimits{}).sunAltitudeDeg;
    };
    const ListSpan polar = nightSpan(day(2026, 12, 21), LocalZone::utc(), polarSun, -6.0);
    EXPECT_EQ(polar.begin, utInstant(2026, 12, 21, 12));
    EXPECT_EQ(polar.end, utInstant(2026, 12, 22, 12));
}

}  // namespace
}  // namespace vantrel::observe
