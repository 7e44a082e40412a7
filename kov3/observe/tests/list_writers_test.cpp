// SPDX-License-Identifier: GPL-3.0-or-later
// The three writers on a handful of records: the CSV column line and rows, a
// change to summer time inside the month, the text header, and the calendar's
// pairing, folding and escaping.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kov3/observe/list_writers.hpp"

namespace vantrel::observe {
namespace {

std::vector<std::string> lines(const std::string& text, const std::string& end = "\n") {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(end, start)) != std::string::npos;
         start = at + end.size()) {
        out.push_back(text.substr(start, at - start));
    }
    EXPECT_EQ(start, text.size()) << "the text does not end in a line end";
    return out;
}

MonthFacts marchFacts(std::optional<ObserverSite> site) {
    MonthFacts facts{2024, 3,  "default", site, VisibilityLimits{}, 49.6, 31.2, 31.2,
                     49.6, {}, {},        {}};
    if (site) {
        facts.windows.push_back(ObservingWindow{utInstant(2024, 3, 30, 18, 40),
                                                utInstant(2024, 3, 30, 21, 5), false, false});
        facts.windows.push_back(ObservingWindow{utInstant(2024, 3, 31, 18, 42),
                                                utInstant(2024, 3, 31, 21, 3), false, false});
    }
    return facts;
}

// Records around the change to summer time in Europe (2024 March 31, 01:00 UT).
std::vector<ListedEvent> records(bool withSite) {
    std::vector<ListedEvent> events = {
        {utInstant(2024, 3, 1, 0, 10, 5), 2, EventKind::TransitEgress, std::nullopt},
        {utInstant(2024, 3, 31, 0, 30, 0), 4, EventKind::EclipseDisappear, std::nullopt},
        {utInstant(2024, 3, 31, 2, 40, 0), 4, EventKind::EclipseReappear, std::nullopt},
        {utInstant(2024, 3, 31, 20, 15, 9), 1, EventKind::ShadowIngress, std::nullopt},
    };
    if (withSite) {
        events[0].site = SiteView{-12.345, 280.0, -40.0, false};
        events[1].site = SiteView{-30.0, 300.5, -45.25, false};
        events[2].site = SiteView{-45.0, 330.0, -35.0, false};
        events[3].site = SiteView{12.5, 265.125, -18.0, true};
    }
    return events;
}

TEST(ListWriters, CsvColumnLineAndRowsWithoutSite) {
    std::ostringstream out;
    writeCsvList(out, records(false), LocalZone::utc());
    const std::vector<std::string> rows = lines(out.str());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0],
              "utc,local,satellite,event,jupiter_altitude_deg,jupiter_azimuth_deg,sun_altitude_deg,"
              "visible");
    EXPECT_EQ(rows[4], "2024-03-31T20:15:09Z,2024-03-31T20:15:09+00:00,1,ShI,,,,");
}

TEST(ListWriters, CsvRowsAcrossTheChangeToSummerTime) {
    if (!zoneSupportBuilt()) {
        GTEST_SKIP() << "built without the date/tz library";
    }
    std::ostringstream out;
    writeCsvList(out, records(true), LocalZone::named("Europe/Paris"));
    const std::vector<std::string> rows = lines(out.str());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], csvColumnLine);
    EXPECT_EQ(rows[1],
              "2024-03-01T00:10:05Z,2024-03-01T01:10:05+01:00,2,TrE,-12.35,280.00,-40.00,no");
    EXPECT_EQ(rows[2],
              "2024-03-31T00:30:00Z,2024-03-31T01:30:00+01:00,4,EcD,-30.00,300.50,-45.25,no");
    EXPECT_EQ(rows[3],
              "2024-03-31T02:40:00Z,2024-03-31T04:40:00+02:00,4,EcR,-45.00,330.00,-35.00,no");
    EXPECT_EQ(rows[4],
              "2024-03-31T20:15:09Z,2024-03-31T22:15:09+02:00,1,ShI,12.50,265.12,-18.00,yes");
}

TEST(ListWriters, TextHeaderAndColumns) {
    if (!zoneSupportBuilt()) {
        GTEST_SKIP() << "built without the date/tz library";
    }
    const LocalZone paris = LocalZone::named("Europe/Paris");
    std::ostringstream out;
    writeTextList(out, marchFacts(ObserverSite{48.853, 2.3499, 35.0}), records(true), paris);
    const std::string text = out.str();
    for (const char* fact :
         {"March 2024", "default mode", "48.8530 N, 2.3499 E, 35 m", "time zone Europe/Paris",
          "49.6 deg at the month's start", "more than 15 deg from the Sun",
          "2024-03-30 19:40 to 2024-03-30 22:05", "2024-03-31 20:42 to 2024-03-31 23:03"}) {
        EXPECT_NE(text.find(fact), std::string::npos) << "missing \"" << fact << "\" in\n" << text;
    }
    // Every event line has its columns at the header's places.
    const std::vector<std::string> all = lines(text);
    std::size_t header = 0;
    while (header < all.size() && all[header].rfind("UTC ", 0) != 0) {
        ++header;
    }
    ASSERT_LT(header + 4, all.size());
    const std::string& columns = all[header];
    for (std::size_t i = header + 1; i < all.size(); ++i) {
        EXPECT_EQ(all[i].find("2024-03-"), columns.find("UTC"));
        EXPECT_EQ(all[i].find("2024-03-", 5), columns.find("Local"));
    }
    EXPECT_NE(all[header + 4].find("Io's shadow begins to cross Jupiter"), std::string::npos);
    EXPECT_EQ(all[header + 4].substr(columns.find("Vis"), 3), "yes");
    EXPECT_EQ(all[header + 3].find("Callisto reappears from Jupiter's shadow"),
              columns.find("Event", columns.find("Vis")));

    std::ostringstream bare;
    writeTextList(bare, marchFacts(std::nullopt), records(false), LocalZone::utc());
    EXPECT_NE(bare.str().find("Site: none"), std::string::npos);
    EXPECT_EQ(bare.str().find("Observing windows"), std::string::npos);
}

TEST(ListWriters, CalendarPairsFoldsAndEscapes) {
    MonthFacts facts = marchFacts(ObserverSite{-33.8688, 151.2093, 50.0});
    facts.mode = "precise; long, with \\ and a name long enough to make the calendar's name fold";
    std::ostringstream out;
    writeIcsList(out, facts, records(true), LocalZone::utc());
    const std::string ics = out.str();
    const std::vector<std::string> physical = lines(ics, "\r\n");
    for (const std::string& line : physical) {
        EXPECT_LE(line.size(), 75u) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
    // Unfolded: a continuation line's leading blank joins it to the line before.
    std::vector<std::string> logical;
    for (const std::string& line : physical) {
        if (!line.empty() && line[0] == ' ') {
            logical.back() += line.substr(1);
        } else {
            logical.push_back(line);
        }
    }
    std::vector<std::string> uids;
    std::vector<std::string> ends;
    for (const std::string& line : logical) {
        if (line.rfind("UID:", 0) == 0) {
            uids.push_back(line.substr(4));
        }
        if (line.rfind("DTEND:", 0) == 0) {
            ends.push_back(line.substr(6));
        }
    }
    // TrE alone, EcD with EcR across the change of day, ShI alone.
    EXPECT_EQ(uids, (std::vector<std::string>{"vantrel-20240301T001005Z-2-TrE",
                                              "vantrel-20240331T003000Z-4-EcD",
                                              "vantrel-20240331T201509Z-1-ShI"}));
    EXPECT_EQ(ends, std::vector<std::string>{"20240331T024000Z"});
    EXPECT_NE(std::find(logical.begin(), logical.end(), "SUMMARY:Callisto eclipse"), logical.end());
    EXPECT_NE(std::find(logical.begin(), logical.end(), "DTSTAMP:20240301T000000Z"), logical.end());
    std::string unfolded;
    for (const std::string& line : logical) {
        unfolded += line + "\n";
    }
    EXPECT_NE(unfolded.find("precise\\; long\\, with \\\\ and a name"), std::string::npos);
    EXPECT_NE(unfolded.find("\\nSite: 33.8688 S"), std::string::npos);
    EXPECT_EQ(logical.front(), "BEGIN:VCALENDAR");
    EXPECT_EQ(logical.back(), "END:VCALENDAR");
}

TEST(ListWriters, CalendarPairingRules) {
    // A beginning followed by a second beginning of its kind before any end
    // stays a point; an end is used once; other satellites do not interfere.
    const std::vector<ListedEvent> events = {
        {utInstant(2024, 3, 2, 1, 0, 0), 1, EventKind::OccultationDisappear, std::nullopt},
        {utInstant(2024, 3, 2, 1, 30, 0), 2, EventKind::OccultationReappear, std::nullopt},
        {utInstant(2024, 3, 3, 1, 0, 0), 1, EventKind::OccultationDisappear, std::nullopt},
        {utInstant(2024, 3, 3, 3, 0, 0), 1, EventKind::OccultationReappear, std::nullopt},
        {utInstant(2024, 3, 3, 4, 0, 0), 1, EventKind::OccultationReappear, std::nullopt},
    };
    std::ostringstream out;
    writeIcsList(out, marchFacts(std::nullopt), events, LocalZone::utc());
    const std::string ics = out.str();
    std::size_t count = 0;
    for (std::size_t at = 0; (at = ics.find("BEGIN:VEVENT", at)) != std::string::npos; ++at) {
        ++count;
    }
    EXPECT_EQ(count, 4u);  // OcD alone, II's OcR alone, OcD-OcR pair, the last OcR alone
    EXPECT_NE(ics.find("DTSTART:20240303T010000Z\r\nDTEND:20240303T030000Z"), std::string::npos);
    EXPECT_EQ(ics.find("DTEND:20240303T040000Z"), std::string::npos);
}

}  // namespace
}  // namespace vantrel::observe
