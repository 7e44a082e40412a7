// SPDX-License-Identifier: GPL-3.0-or-later
// The three writers on a handful of records: the CSV column line and rows, a
// change to summer time inside the month, the text's nights and widths, and
// the calendar's entries, reminders, folding and escaping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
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
              "visible,description");
    EXPECT_EQ(rows[4],
              "2024-03-31T20:15:09Z,2024-03-31T20:15:09+00:00,Io,ShI,,,,,"
              "Io's shadow begins to cross Jupiter");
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
              "2024-03-01T00:10:05Z,2024-03-01T01:10:05+01:00,Europa,TrE,-12.35,280.00,-40.00,no,"
              "Europa leaves Jupiter's disk");
    EXPECT_EQ(rows[2],
              "2024-03-31T00:30:00Z,2024-03-31T01:30:00+01:00,Callisto,EcD,-30.00,300.50,-45.25,"
              "no,Callisto disappears into Jupiter's shadow");
    EXPECT_EQ(rows[3],
              "2024-03-31T02:40:00Z,2024-03-31T04:40:00+02:00,Callisto,EcR,-45.00,330.00,-35.00,"
              "no,Callisto reappears from Jupiter's shadow");
    EXPECT_EQ(rows[4],
              "2024-03-31T20:15:09Z,2024-03-31T22:15:09+02:00,Io,ShI,12.50,265.12,-18.00,yes,"
              "Io's shadow begins to cross Jupiter");
}

// The text within 80 columns, grouped by night: a heading per local night
// (noon to noon) with its windows, then its events in time order with their
// columns under the headings. The night of 30 March at Paris runs across the
// change to summer time, and the 01:30 CET event belongs to it.
TEST(ListWriters, TextGroupedByNightWithin80Columns) {
    if (!zoneSupportBuilt()) {
        GTEST_SKIP() << "built without the date/tz library";
    }
    const LocalZone paris = LocalZone::named("Europe/Paris");
    MonthFacts facts = marchFacts(ObserverSite{48.853, 2.3499, 35.0});
    facts.nearSun = SunProximity{utInstant(2024, 3, 20, 3), utInstant(2024, 3, 29, 23), 9.87,
                                 utInstant(2024, 3, 25, 12)};
    // A window cut at both ends of the list, its heading too long for one line.
    facts.windows.insert(
        facts.windows.begin(),
        ObservingWindow{utInstant(2024, 3, 15, 18), utInstant(2024, 3, 16, 5), true, true});
    std::ostringstream out;
    writeTextList(out, facts, records(true), paris);
    const std::vector<std::string> all = lines(out.str());
    for (const std::string& line : all) {
        EXPECT_LE(line.size(), 80u) << line;
    }
    const auto at = [&](const std::string& start) {
        const auto found = std::find_if(all.begin(), all.end(), [&](const std::string& line) {
            return line.rfind(start, 0) == 0;
        });
        EXPECT_NE(found, all.end()) << "no line begins \"" << start << "\" in\n" << out.str();
        return found - all.begin();
    };
    for (const char* fact :
         {"Jupiter's satellites, March 2024 (UT month), default mode",
          "Site: 48.8530 N, 2.3499 E, 35 m", "Times: local, in the time zone Europe/Paris",
          "Jupiter within 15 deg of the Sun from 2024-03-20 04:00"}) {
        at(fact);
    }
    const auto cut = at("Night of Fri 2024-03-15:");
    EXPECT_EQ(all[static_cast<std::size_t>(cut) + 1],
              "  seen 19:00:00 CET (list's start) to 06:00:00 CET (list's end)");
    const auto first = at("Night of Thu 2024-02-29");  // 01:10 CET on 1 March
    const auto saturday = at("Night of Sat 2024-03-30: seen 19:40:00 CET to 22:05:00 CET");
    const auto sunday = at("Night of Sun 2024-03-31: seen 20:42:00 CEST to 23:03:00 CEST");
    EXPECT_LT(first, saturday);
    EXPECT_EQ(all[static_cast<std::size_t>(first) + 1].rfind("  01:10:05  -12.3  280.0  -40.0  no"
                                                             "   Europa leaves Jupiter's disk",
                                                             0),
              0u);
    EXPECT_EQ(all[static_cast<std::size_t>(saturday) + 1].substr(0, 10), "  01:30:00");
    EXPECT_EQ(all[static_cast<std::size_t>(saturday) + 2].substr(0, 10), "  04:40:00");
    EXPECT_EQ(all[static_cast<std::size_t>(sunday) + 1].substr(0, 10), "  22:15:09");
    const auto headings = at("  Local");
    EXPECT_EQ(all[static_cast<std::size_t>(headings)].find("Vis"),
              all[static_cast<std::size_t>(sunday) + 1].find("yes"));
    EXPECT_EQ(all[static_cast<std::size_t>(headings)].find("Event"),
              all[static_cast<std::size_t>(sunday) + 1].find("Io's"));

    std::ostringstream bare;
    writeTextList(bare, marchFacts(std::nullopt), records(false), LocalZone::utc());
    EXPECT_NE(bare.str().find("Site: none"), std::string::npos);
    EXPECT_NE(bare.str().find("\nNight of Sun 2024-03-31\n  20:15:09  Io's shadow"),
              std::string::npos)
        << bare.str();
}

// The rows' angles print as "%5.1f" prints them: ties of the binary values,
// a negative zero, the turn to 360 and the widest values.
TEST(ListWriters, TextRowsAnglesAsPrintfPrintsThem) {
    const double angles[] = {0.25,   0.35,   -0.04, -0.05, 0.05,   359.95, 359.96,
                             -89.96, 89.949, 12.5,  -0.0,  100.25, 5.0,    -12.345};
    std::vector<ListedEvent> events;
    for (std::size_t i = 0; i < std::size(angles); ++i) {
        const double a = angles[i];
        events.push_back({utInstant(2024, 3, 10, 20, static_cast<int>(i)), 1,
                          EventKind::TransitIngress, SiteView{a, std::abs(a), -a, i % 2 == 0}});
    }
    std::ostringstream out;
    writeTextList(out, marchFacts(ObserverSite{48.853, 2.35, 35.0}), events, LocalZone::utc());
    std::size_t rows = 0;
    for (const std::string& line : lines(out.str())) {
        if (line.rfind("  20:", 0) != 0) {
            continue;
        }
        const double a = angles[rows];
        char expected[64];
        std::snprintf(expected, sizeof expected, "  %-8s  %5.1f  %5.1f  %5.1f  %-3s  ",
                      line.substr(2, 8).c_str(), a, std::abs(a), -a, rows % 2 == 0 ? "yes" : "no");
        EXPECT_EQ(line.substr(0, std::string(expected).size()), expected);
        ++rows;
    }
    EXPECT_EQ(rows, std::size(angles));
}

// The configurations found for the list are noted under the night they begin
// in, before its events, a night holding nothing else getting a heading of
// its own; a note too long for one line goes on, indented, below it.
TEST(ListWriters, TextNotesEachConfigurationUnderItsNight) {
    MonthFacts facts = marchFacts(std::nullopt);
    facts.configurations = {
        {utInstant(2024, 3, 10, 21, 0, 0), utInstant(2024, 3, 10, 22, 46, 13), false, false,
         "no satellite in sight", ""},
        {utInstant(2024, 3, 31, 19, 0, 0), utInstant(2024, 3, 31, 19, 30, 5), true, true,
         "triple shadow transit", "Europa Ganymede Callisto"},
    };
    std::ostringstream out;
    writeTextList(out, facts, records(false), LocalZone::utc());
    const std::string text = out.str();
    for (const std::string& line : lines(text)) {
        EXPECT_LE(line.size(), 80u) << line;
    }
    EXPECT_NE(text.find("\nNight of Sun 2024-03-10\n"
                        "  No satellite in sight 21:00:00 to 22:46:13 (1:46:13)\n\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nNight of Sun 2024-03-31\n"
                        "  Triple shadow transit 19:00:00 (list's start) to 19:30:05 (list's end)\n"
                        "    (0:30:05): Europa Ganymede Callisto\n"
                        "  20:15:09  Io's shadow"),
              std::string::npos)
        << text;
}

TEST(ListWriters, CalendarPairsFoldsAndEscapes) {
    MonthFacts facts = marchFacts(ObserverSite{-33.8688, 151.2093, 50.0});
    facts.mode = "precise; long, with \\ and a name long enough to make the calendar's name fold";
    std::ostringstream out;
    writeIcsList(out, facts, phenomena(records(true)), LocalZone::utc(), 15);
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
    // One reminder per entry, inside it, 15 minutes before its start.
    const auto count = [&](const std::string& line) {
        return std::count(logical.begin(), logical.end(), line);
    };
    EXPECT_EQ(count("BEGIN:VALARM"), 3);
    EXPECT_EQ(count("TRIGGER:-PT15M"), 3);
    EXPECT_EQ(count("ACTION:DISPLAY"), 3);
    const auto alarm = std::find(logical.begin(), logical.end(), "BEGIN:VALARM");
    EXPECT_EQ(std::find(logical.begin(), alarm, "END:VEVENT"), alarm)
        << "the alarm is outside its entry";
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
    writeIcsList(out, marchFacts(std::nullopt), phenomena(events), LocalZone::utc());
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
