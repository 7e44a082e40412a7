// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: what each argument list runs, answers or refuses.
#include "kov3/app/command_line.hpp"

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
        {{"--list"}, true, 2, "", "--list needs --month and --year"},
        {{"--month", "3-4", "--year", "2027", "--list"}, true, 2, "", "--list takes one month"},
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
         "--view upside: expected direct, inverted or mirrored"},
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
        {{"--month", "3", "--year", "2027", "--list", "--contacts", "outer"},
         true,
         std::nullopt,
         "",
         ""},
        {{"--month", "3", "--year", "2027", "--list", "--contacts", "first"},
         true,
         2,
         "",
         "--contacts first: expected centre, outer or inner"},
        {{"--month", "3", "--year", "2027", "--contacts", "inner"},
         true,
         2,
         "",
         "--contacts needs --list or --rare"},
        {{"--rare", "--from", "1800-01-01", "--to", "2200-01-01", "--contacts", "outer"},
         true,
         std::nullopt,
         "",
         ""},
        {{"--rare", "--month", "1-12", "--year", "2016", "--site", "48,2", "--format", "csv"},
         true,
         std::nullopt,
         "",
         ""},
        {{"--rare", "--from", "2016-02-01", "--to", "2016-01-01"}, true, 2, "", "run forward"},
        {{"--rare", "--from", "2016-01-01", "--to", "2016-01-01"}, true, 2, "", "run forward"},
        {{"--precise", "--rare", "--from", "1799-12-01", "--to", "1800-02-01"},
         true,
         2,
         "",
         "within this mode's years, from 1800-01-01 to 2200-01-01"},
        {{"--precise", "--rare", "--from", "2199-12-01", "--to", "2200-01-02"},
         true,
         2,
         "",
         "within this mode's years"},
        {{"--rare", "--from", "2016-13-01", "--to", "2017-01-01"},
         true,
         2,
         "",
         "--from 2016-13-01"},
        {{"--rare"}, true, 2, "", "--rare needs either --month and --year or --from and --to"},
        {{"--rare", "--month", "1", "--year", "2016", "--list"}, true, 2, "", "product of its own"},
        {{"--from", "2016-01-01", "--to", "2016-02-01"}, true, 2, "", "need --mutual or --rare"},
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
                             "--chart",
                             "--view-at",
                             "--view",
                             "--mutual",
                             "--from",
                             "--to",
                             "--contacts",
                             "--rare",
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
