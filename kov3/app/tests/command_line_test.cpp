// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: what each argument list runs, answers or refuses.
#include "kov3/app/command_line.hpp"

#include <array>
#include <sstream>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

struct Case {
    std::vector<std::string> arguments;
    bool preciseBuiltIn;
    std::optional<int> status;  // the answer, or nothing for a run
    std::string out;            // text standard output must hold; empty: must be empty
    std::string err;            // text the error output must hold; empty: must be empty
};

std::string shown(const Case& c) {
    std::string text = c.preciseBuiltIn ? "[precise built in]" : "[no precise]";
    for (const std::string& argument : c.arguments) {
        text += " " + argument;
    }
    return text;
}

void expectHolds(const std::string& text, const std::string& part, const std::string& what) {
    if (part.empty()) {
        EXPECT_TRUE(text.empty()) << what << " must be empty: " << text;
    } else {
        EXPECT_NE(text.find(part), std::string::npos) << what << ": " << text;
    }
}

TEST(CommandLine, AnswersRunsAndRefusals) {
    const Case cases[] = {
        {{}, true, std::nullopt, "", ""},
        {{"--precise"}, true, std::nullopt, "", ""},
        {{"--help"}, true, 0, "Usage: kov3", ""},
        {{"-h"}, false, 0, "has no precise mode", ""},
        {{"--precise", "--help"}, true, 0, "This build has the precise mode", ""},
        {{"--version"}, true, 0, "Vantrel KOV3, version ", ""},
        {{"--month", "3", "--year", "1998"}, true, std::nullopt, "", ""},
        {{"--month", "1-12", "--year", "1951-2050", "-o", "dir"}, true, std::nullopt, "", ""},
        {{"--precise", "--month", "3", "--year", "2199"}, true, std::nullopt, "", ""},
        {{"--precise"}, false, 2, "", "libswe-dev and swe-sat-data"},
        {{"3"}, true, 2, "", "not expected: 3"},
        {{"--bogus"}, true, 2, "", "--bogus"},
        {{"--month", "3"}, true, 2, "", "--month needs --year"},
        {{"--year", "1998"}, true, 2, "", "--year needs --month"},
        {{"--month", "13", "--year", "1998"}, true, 2, "", "--month 13: expected a whole number"},
        {{"--month", "0", "--year", "1998"}, true, 2, "", "--month 0"},
        {{"--month", "3-1", "--year", "1998"}, true, 2, "", "first not above the last"},
        {{"--month", "3", "--year", "10000"}, true, 2, "", "--year 10000"},
        {{"--month", "3", "--year", "-5"}, true, 2, "", "--year"},
        {{"--month", "x", "--year", "1998"}, true, 2, "", "--month x"},
        {{"--month", "3", "--year", "19 98"}, true, 2, "", "--year 19 98"},
        {{"--precise", "--month", "3", "--year", "1799"}, true, 2, "", "from 1800 to 2199"},
        {{"-o", "t.KOV"}, true, 2, "", "-o/--output needs --month and --year"},
        {{"--month", "1-2", "--year", "2027", "-o", "-"}, true, 2, "", "takes one month"},
        {{"--month", "1", "--year", "2027", "-o"}, true, 2, "", "--output"},
        {{"--month", "3", "--year", "2027", "--list", "--site", "48.85,2.35,35", "--tz",
          "Europe/Paris", "--visible", "--format", "ics"},
         true,
         std::nullopt,
         "",
         ""},
        {{"--month", "3", "--year", "2027", "--site", "48,2"}, true, 2, "", "--site needs --list"},
        {{"--list"}, true, 2, "", "--list needs one span"},
        {{"--month", "3-4", "--year", "2027", "--list"}, true, std::nullopt, "", ""},
        {{"--list", "--from", "2026-12-20", "--to", "2027-01-10"}, true, std::nullopt, "", ""},
        {{"--list", "--from", "2026-01-01", "--to", "2027-01-02"}, true, std::nullopt, "", ""},
        {{"--list", "--from", "2026-01-01", "--to", "2027-01-03"},
         true,
         2,
         "",
         "at most 366 days; it holds 367"},
        {{"--list", "--from", "2027-01-10", "--to", "2027-01-10"}, true, 2, "", "run forward"},
        {{"--list", "--from", "2027-01-10"}, true, 2, "", "--from and --to come together"},
        {{"--list", "--from", "2027-02-30", "--to", "2027-03-10"},
         true,
         2,
         "",
         "--from 2027-02-30"},
        {{"--month", "1", "--year", "2027", "--list", "--from", "2027-01-10", "--to", "2027-01-20"},
         true,
         2,
         "",
         "--list needs one span"},
        {{"--month", "1-12", "--year", "2026-2027", "--list"}, true, 2, "", "at most 366 days"},
        {{"--list", "--night", "tonight", "--site", "48.85,2.35"}, true, std::nullopt, "", ""},
        {{"--list", "--night", "2026-12-24", "--site", "48.85,2.35"}, true, std::nullopt, "", ""},
        {{"--list", "--night", "2026-12-24"}, true, 2, "", "--night needs --site"},
        {{"--list", "--night", "Christmas", "--site", "48.85,2.35"},
         true,
         2,
         "",
         "--night Christmas"},
        {{"--month", "1", "--year", "2027", "--night", "tonight"},
         true,
         2,
         "",
         "--night needs --list"},
        {{"--from", "2027-01-10", "--to", "2027-01-20"}, true, 2, "", "need --list or --mutual"},
        {{"--month", "3", "--year", "2027", "--list", "--visible"},
         true,
         2,
         "",
         "--visible needs --site"},
        {{"--month", "3", "--year", "2027", "--list", "--site", "91,2"}, true, 2, "", "91"},
        {{"--month", "3", "--year", "2027", "--list", "--site", "48,181"}, true, 2, "", "181"},
        {{"--month", "3", "--year", "2027", "--list", "--site", "48;2"}, true, 2, "", "--site"},
        {{"--month", "3", "--year", "2027", "--list", "--tz", "Mars/Olympus"},
         true,
         2,
         "",
         "Mars/Olympus"},
        {{"--month", "3", "--year", "2027", "--list", "--format", "xml"},
         true,
         2,
         "",
         "--format xml: expected text, csv or ics"},
        {{"--month", "3", "--year", "2027", "--list", "--format", "ics", "--alarm", "10"},
         true,
         std::nullopt,
         "",
         ""},
        {{"--month", "3", "--year", "2027", "--list", "--alarm", "10"},
         true,
         2,
         "",
         "--alarm needs --list --format ics"},
        {{"--month", "3", "--year", "2027", "--list", "--format", "ics", "--alarm", "-5"},
         true,
         2,
         "",
         "--alarm -5: expected the minutes"},
        {{"--month", "3", "--year", "2027", "--list", "--format", "ics", "--alarm", "1441"},
         true,
         2,
         "",
         "0 to 1440"},
        {{"--month", "3", "--year", "2027", "--list", "--sun-below", "low"},
         true,
         2,
         "",
         "--sun-below low"},
        {{"--month", "3", "--year", "2027", "--chart", "m.svg", "--view", "mirrored"},
         true,
         std::nullopt,
         "",
         ""},
        {{"--view-at", "2027-03-14T21:30Z", "--chart", "v.png"}, true, std::nullopt, "", ""},
        {{"--view-at", "2027-02-29T21:30Z", "--chart", "v.png"}, true, 2, "", "--view-at"},
        {{"--view-at", "2027-03-14 21:30", "--chart", "v.png"}, true, 2, "", "--view-at"},
        {{"--precise", "--view-at", "1700-03-14T21:30Z", "--chart", "v.png"},
         true,
         2,
         "",
         "1800 to 2199"},
        {{"--month", "3", "--year", "2027", "--chart", "m.svg", "--view", "upside"},
         true,
         2,
         "",
         "--view upside: expected direct, inverted, mirrored or sky"},
        {{"--view-at", "2027-03-14T21:30Z", "--chart", "v.png", "--site", "48,2"},
         true,
         2,
         "",
         "--site shades the month chart"},
        {{"--month", "3", "--year", "2027", "--chart", "m.PDF", "--paper", "a4"},
         true,
         std::nullopt,
         "",
         ""},
        {{"--month", "3", "--year", "2027", "--chart", "m.png", "--paper", "a4"},
         true,
         2,
         "",
         "ending in .pdf"},
        {{"--month", "3", "--year", "2027", "--chart", "m.pdf", "--paper", "a3"},
         true,
         2,
         "",
         "--paper a3: expected a4 or letter"},
        {{"--month", "3", "--year", "2027", "--paper", "a4"}, true, 2, "", "--paper needs --chart"},
        {{"--month", "3", "--year", "2027", "--chart", "m.svg", "--view", "sky"},
         true,
         2,
         "",
         "--view sky turns the view at one instant; it needs --view-at"},
        {{"--view-at", "2027-03-14T21:30", "--tz", "Europe/Paris", "--chart", "v.png", "--view",
          "sky"},
         true,
         std::nullopt,
         "",
         ""},
        {{"--view", "inverted"}, true, 2, "", "--view needs --chart"},
        {{"--chart", "m.svg"}, true, 2, "", "--chart needs --month and --year, or --view-at"},
        {{"--month", "3", "--year", "2027", "--chart", "m.svg", "--list"},
         true,
         2,
         "",
         "two products"},
        {{"--precise", "--month", "1", "--year", "2027", "--term-files", "d"},
         true,
         2,
         "",
         "--term-files is not used with --precise"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        const CommandLine line = readCommandLine(c.arguments, c.preciseBuiltIn, out, err);
        EXPECT_EQ(line.answered, c.status) << shown(c);
        expectHolds(out.str(), c.out, shown(c) + " standard output");
        expectHolds(err.str(), c.err, shown(c) + " error output");
    }
}

TEST(CommandLine, KeepsTheValuesOfARun) {
    std::ostringstream out;
    std::ostringstream err;
    const CommandLine line = readCommandLine(
        {"--precise", "--month", "2-4", "--year", "2026-2027", "-o", "tables"}, true, out, err);
    ASSERT_FALSE(line.answered) << err.str();
    EXPECT_TRUE(line.precise);
    EXPECT_EQ(line.months->first, 2);
    EXPECT_EQ(line.months->last, 4);
    EXPECT_EQ(line.years->first, 2026);
    EXPECT_EQ(line.years->last, 2027);
    EXPECT_EQ(line.output, "tables");
}

// --view-at in the forms of ISO 8601 an observer copies: from the list (UT
// to the second), with an offset, or a local time of --tz; each as UT.
TEST(CommandLine, ViewInstantsInTheirIsoForms) {
    struct InstantCase {
        const char* text;
        const char* zone;  // nullptr: no --tz
        std::optional<std::array<int, 6>> ut;
    };
    const bool zones = observe::zoneSupportBuilt();
    const std::vector<InstantCase> cases = {
        {"2026-12-24T18:00Z", nullptr, std::array{2026, 12, 24, 18, 0, 0}},
        {"2026-12-19T00:21:54Z", nullptr, std::array{2026, 12, 19, 0, 21, 54}},
        {"2026-12-26T03:30+01:00", nullptr, std::array{2026, 12, 26, 2, 30, 0}},
        {"2027-01-01T00:10:05+01:00", nullptr, std::array{2026, 12, 31, 23, 10, 5}},
        {"2026-12-31T20:30-03:30", nullptr, std::array{2027, 1, 1, 0, 0, 0}},
        {"2027-03-01T00:30+01:00", nullptr, std::array{2027, 2, 28, 23, 30, 0}},
        {"2026-12-26T03:30", nullptr, std::nullopt},  // local time without a zone
        {"2026-12-26T03:30:60Z", nullptr, std::nullopt},
        {"2026-12-26T03:30+19:00", nullptr, std::nullopt},
        {"2026-12-26T03:30+0100", nullptr, std::nullopt},
        {"2026-12-26T03:30:5Z", nullptr, std::nullopt},
        {"2026-12-26 03:30Z", nullptr, std::nullopt},
        {"2026-12-26T03:30", "UTC", std::array{2026, 12, 26, 3, 30, 0}},
    };
    for (const InstantCase& c : cases) {
        const std::optional<std::string> zone =
            c.zone ? std::optional<std::string>(c.zone) : std::nullopt;
        const std::optional<ViewInstant> at = parseViewInstant(c.text, zone);
        ASSERT_EQ(at.has_value(), c.ut.has_value()) << c.text;
        if (at) {
            EXPECT_EQ((std::array{at->year, at->month, at->day, at->hour, at->minute, at->second}),
                      *c.ut)
                << c.text;
        }
    }
    if (!zones) {
        GTEST_SKIP() << "built without the date/tz library";
    }
    // Local times of Paris and Sydney, summer and winter; 02:30 on 28 March
    // 2027 is skipped at Paris and taken as the change, 01:00 UT.
    const std::vector<InstantCase> local = {
        {"2026-12-26T03:30", "Europe/Paris", std::array{2026, 12, 26, 2, 30, 0}},
        {"2027-07-14T23:00:30", "Europe/Paris", std::array{2027, 7, 14, 21, 0, 30}},
        {"2027-03-28T02:30", "Europe/Paris", std::array{2027, 3, 28, 1, 0, 0}},
        {"2027-01-01T00:30", "Australia/Sydney", std::array{2026, 12, 31, 13, 30, 0}},
    };
    for (const InstantCase& c : local) {
        const std::optional<ViewInstant> at = parseViewInstant(c.text, std::string(c.zone));
        ASSERT_TRUE(at.has_value()) << c.text;
        EXPECT_EQ((std::array{at->year, at->month, at->day, at->hour, at->minute, at->second}),
                  *c.ut)
            << c.text << " " << c.zone;
    }
}

TEST(CommandLine, HelpNamesEveryOptionTheEnvironmentAndTheExitStatuses) {
    std::ostringstream out;
    std::ostringstream err;
    readCommandLine({"--help"}, true, out, err,
                    {{"the working directory", "/opt/share/vantrel/"}, "/e"});
    for (const char* part : {"--month",
                             "--year",
                             "--output",
                             "--term-files",
                             "--precise",
                             "--help",
                             "--version",
                             "--list",
                             "--site",
                             "--sun-below",
                             "--jupiter-above",
                             "--visible",
                             "--tz",
                             "--format",
                             "--alarm",
                             "--night",
                             "--paper",
                             "--chart",
                             "--view-at",
                             "--view",
                             "--mutual",
                             "--from",
                             "--to",
                             "VANTREL_THREADS",
                             "SE_EPHE_PATH",
                             "128+n",
                             "/opt/share/vantrel/",
                             "Swiss Ephemeris files in /e"}) {
        EXPECT_NE(out.str().find(part), std::string::npos) << part;
    }
}

TEST(CommandLine, FeaturesThisBuildLacksSayWhatToInstall) {
    struct FeatureCase {
        std::vector<std::string> arguments;
        bool pictures;
        bool mutual;
        std::string err;
    };
    const FeatureCase cases[] = {
        {{"--month", "3", "--year", "2027", "--chart", "m.svg"}, false, true, "libcairo2-dev"},
        {{"--mutual", "--month", "10", "--year", "2026"}, true, false, "swe-basic-data"},
    };
    for (const FeatureCase& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        const CommandLine line =
            readCommandLine(c.arguments, true, out, err, {}, c.pictures, c.mutual);
        EXPECT_EQ(line.answered, 2) << c.arguments[0];
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace vantrel
