// SPDX-License-Identifier: GPL-3.0-or-later
// The configurations from hand-made timelines: doubles and triples nested,
// the members, the times with no satellite in sight, the span's edges.
#include "kov3/configurations/configuration_finder.hpp"

#include <sstream>

#include "kov3/configurations/configuration_writers.hpp"
#include "kov3/configurations/noted_configurations.hpp"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using std::chrono::seconds;

const UtInstant t0{seconds(1'000'000'000)};

SatelliteFlags shadow() { return {false, true, false, false}; }
SatelliteFlags transit() { return {true, false, false, false}; }
SatelliteFlags eclipsed() { return {false, false, true, false}; }
SatelliteFlags occulted() { return {false, false, false, true}; }
SatelliteFlags clear() { return {}; }

UtInstant at(long s) { return t0 + seconds(s); }

// Shadows: Io 100-400, Europa 200-500, Ganymede 300-350 and again 380-600.
// Transits: none. From 700 on: Io in front, Europa eclipsed, Ganymede
// occulted, Callisto occulted then eclipsed (800), until Io leaves at 900.
SatelliteTimelines fixture() {
    SatelliteTimelines t;
    t[0] = {{at(0), clear()},
            {at(100), shadow()},
            {at(400), clear()},
            {at(700), transit()},
            {at(900), clear()}};
    t[1] = {{at(0), clear()}, {at(200), shadow()}, {at(500), clear()}, {at(700), eclipsed()}};
    t[2] = {{at(0), clear()},    {at(300), shadow()}, {at(350), clear()},
            {at(380), shadow()}, {at(600), clear()},  {at(650), occulted()}};
    t[3] = {{at(0), clear()}, {at(650), occulted()}, {at(800), eclipsed()}};
    return t;
}

std::string shown(const Configuration& c) {
    std::string text(configurationCode(c.kind));
    text += " " + std::to_string((c.begin - t0).count()) + "-" +
            std::to_string((c.end - t0).count()) + " ";
    for (bool in : c.satellites) {
        text += in ? '1' : '0';
    }
    return text;
}

TEST(Configurations, TriplesLieInDoublesAndEveryMemberIsNamed) {
    std::vector<std::string> found;
    for (const Configuration& c : findConfigurations(fixture(), at(1000), at(0), at(1000))) {
        found.push_back(shown(c));
    }
    const std::vector<std::string> expected = {
        "double_shadow 200-500 1110",  // Ganymede joins at 300 and at 380, Io leaves at 400
        "triple_shadow 300-350 1110", "triple_shadow 380-400 1110",
        "no_moons 700-900 1111",  // behind, eclipsed, in front: all four hidden
    };
    EXPECT_EQ(found, expected);
}

TEST(Configurations, TheSpanKeepsThoseOverlappingItWholeAndCutsAtTheTimelinesEnd) {
    // 350 to 460: the double overlaps and is given whole; the first triple
    // ends at the span's start (not overlapping), the second lies in it.
    std::vector<std::string> found;
    for (const Configuration& c : findConfigurations(fixture(), at(1000), at(350), at(460))) {
        found.push_back(shown(c));
    }
    EXPECT_EQ(found, (std::vector<std::string>{"double_shadow 200-500 1110",
                                               "triple_shadow 380-400 1110"}));
    // A timeline that ends while all four are hidden cuts the interval there.
    const std::vector<Configuration> cut = findConfigurations(fixture(), at(850), at(0), at(850));
    ASSERT_FALSE(cut.empty());
    EXPECT_EQ(shown(cut.back()), "no_moons 700-850 1111");
}

// The list's notes from its events alone. Europa's shadow arrives before
// the list's span and Io's is on the disk from the sweep's start (its first
// event ends it); Ganymede's and Callisto's shadows are still on the disk at
// the span's end. Both doubles are cut to the span and say so; a window that
// overlaps only the second keeps it alone with visibleOnly.
TEST(Configurations, TheListsNotesComeFromItsEventsCutToItsSpan) {
    using observe::EventKind;
    const std::vector<observe::ListedEvent> events = {
        {at(-50), 2, EventKind::ShadowIngress, std::nullopt},
        {at(100), 1, EventKind::ShadowEgress, std::nullopt},
        {at(300), 2, EventKind::ShadowEgress, std::nullopt},
        {at(900), 3, EventKind::ShadowIngress, std::nullopt},
        {at(950), 4, EventKind::ShadowIngress, std::nullopt},
        {at(1200), 3, EventKind::ShadowEgress, std::nullopt},
    };
    std::vector<std::string> all;
    for (const observe::NotedConfiguration& noted : notedConfigurations(events, at(0), at(1000))) {
        all.push_back(observe::notedConfigurationText(noted, observe::LocalZone::utc()));
    }
    EXPECT_EQ(all, (std::vector<std::string>{
                       "Double shadow transit 01:46:40 (list's start) to 01:48:20 (0:01:40): "
                       "Io Europa",
                       "Double shadow transit 02:02:30 to 02:03:20 (list's end) (0:00:50): "
                       "Ganymede Callisto"}));
    const std::vector<observe::ObservingWindow> windows = {{at(500), at(960), false, false}};
    const auto seen = notedConfigurations(events, at(0), at(1000), true, windows);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].satellites, "Ganymede Callisto");
}

// The CSV's column line is fixed; the site's columns stay, empty, without a site.
TEST(Configurations, TheCsvHasItsColumnLineAndOneRowEach) {
    const Configuration triple{
        at(300), at(350), ConfigurationKind::TripleShadow, {true, true, true, false}};
    const observe::SiteView seen{12.345, 101.0, -18.5, true};
    std::ostringstream out;
    writeConfigurationCsv(out, {{triple, std::nullopt}, {triple, seen}}, true);
    EXPECT_EQ(out.str(),
              "begin_utc,end_utc,duration_s,configuration,satellites,jupiter_altitude_deg,"
              "sun_altitude_deg,visible\n"
              "2001-09-09T01:51:40Z,2001-09-09T01:52:30Z,50,triple_shadow,Io Europa Ganymede,,,\n"
              "2001-09-09T01:51:40Z,2001-09-09T01:52:30Z,50,triple_shadow,Io Europa Ganymede,"
              "12.35,-18.50,yes\n");
}

}  // namespace
}  // namespace vantrel
