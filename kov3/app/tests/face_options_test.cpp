// SPDX-License-Identifier: GPL-3.0-or-later
// The options of Jupiter's face: the meridians' span, step and model, and the
// Great Red Spot's longitude, drift and table; what they run or refuse.
#include <gtest/gtest.h>

#include <sstream>

#include "kov3/app/command_line.hpp"
#include "kov3/app/face_options.hpp"

namespace vantrel {
namespace {

using observe::utInstant;

// The option parsers are tested first, each turning one text into a value or an empty result when
// it refuses the text. Whole command lines then go through readCommandLine, which leaves answered
// unset for a line that should run, or sets it to the usage exit status and writes the reason to
// the error stream. Whether the precise model is built in is passed as an argument, so one test
// program covers both kinds of build.
TEST(FaceOptions, InstantsAsTheViewTakesThemWithSecondsAndOffsets) {
    struct Case {
        const char* text;
        std::optional<observe::UtSeconds> expected;
    } cases[] = {
        {"2019-01-17T06:27Z", utInstant(2019, 1, 17, 6, 27)},
        {"2019-01-17T06:27:15Z", utInstant(2019, 1, 17, 6, 27, 15)},
        {"2019-01-17T07:27+01:00", utInstant(2019, 1, 17, 6, 27)},
        {"2019-01-16T21:57:30-08:30", utInstant(2019, 1, 17, 6, 27, 30)},
        {"2024-02-29T00:00Z", utInstant(2024, 2, 29)},
        {"2100-02-29T00:00Z", std::nullopt},  // not a leap year in the Gregorian calendar
        {"2019-01-17T24:00Z", std::nullopt},
        {"2019-01-17T06:60Z", std::nullopt},
        {"2019-01-17T06:27:60Z", std::nullopt},
        {"2019-01-17T06:27", std::nullopt},
        {"2019-01-17 06:27Z", std::nullopt},
        {"2019-01-17T06:27+1:00", std::nullopt},
        {"2019-13-17T06:27Z", std::nullopt},
        {"2019-01-17", std::nullopt},
    };
    // An offset is taken off the local time to reach UT: 21:57:30 on 16 January at -08:30 is 8 h
    // 30 min earlier than UT, which gives 06:27:30 on the 17th. Text without a Z or an offset is
    // refused, because its instant would be ambiguous.
    for (const Case& c : cases) {
        EXPECT_EQ(parseUtInstant(c.text), c.expected) << c.text;
    }
}

TEST(FaceOptions, StepsLongitudesAndDrifts) {
    EXPECT_EQ(parseStep("30s"), std::chrono::seconds(30));
    EXPECT_EQ(parseStep("10m"), std::chrono::seconds(600));
    EXPECT_EQ(parseStep("1h"), std::chrono::seconds(3600));
    // A whole day, 86400 seconds, is still accepted; 25h below is not.
    EXPECT_EQ(parseStep("24h"), std::chrono::seconds(86400));
    // The unit is required, must be one of s, m or h, and follows a whole positive number
    // directly, with no blank between.
    for (const char* bad : {"0s", "25h", "10", "m", "-5m", "1.5h", "10 m", "10d"}) {
        EXPECT_FALSE(parseStep(bad)) << bad;
    }

    const std::optional<GivenGrsLongitude> fixed = parseGrsLongitude("294");
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->longitudeDeg, 294.0);
    // Without a date the longitude carries no instant, which readers of the value must tell apart
    // from a dated one.
    EXPECT_FALSE(fixed->at);
    const std::optional<GivenGrsLongitude> dated = parseGrsLongitude("85.5@2026-04-18");
    ASSERT_TRUE(dated);
    EXPECT_EQ(dated->longitudeDeg, 85.5);
    // A date alone stands for 0h UT of that day.
    EXPECT_EQ(dated->at, utInstant(2026, 4, 18));
    // The range is half open, since 360 is the same meridian as 0. A NaN compares false with both
    // bounds, so a test for "too small or too large" alone would let it through. An @ needs a
    // complete, real date after it.
    for (const char* bad : {"360", "-1", "400", "abc", "294@", "294@2026-02-30", "294@26-04-18",
                            "nan", "inf", "", "294 "}) {
        EXPECT_FALSE(parseGrsLongitude(bad)) << bad;
    }

    // The drift is signed, and unlike the longitude it may be negative.
    EXPECT_EQ(parseGrsDrift("1.4"), 1.4);
    EXPECT_EQ(parseGrsDrift("-0.5"), -0.5);
    for (const char* bad : {"31", "fast", "1.4deg", "", "nan"}) {
        EXPECT_FALSE(parseGrsDrift(bad)) << bad;
    }
}

// One command line and its expected outcome.
struct LineCase {
    std::vector<std::string> arguments;
    bool preciseBuiltIn;
    std::string err;  // a part of the message; empty for a run
};

TEST(FaceOptions, TheCommandLineRunsOrRefusesWithAUsageError) {
    const std::vector<std::string> span = {"--meridians", "--from", "2026-12-24T18:00Z", "--to",
                                           "2026-12-25T06:00Z"};
    // The lambda copies the base arguments before adding to them, so no case changes the line that
    // the others start from.
    const auto with = [&span](std::vector<std::string> more) {
        std::vector<std::string> all = span;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const std::vector<std::string> list = {"--month", "1", "--year", "2019", "--list", "--grs"};
    const auto listWith = [&list](std::vector<std::string> more) {
        std::vector<std::string> all = list;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // The step limit of 527040 is the number of minutes in 366 days. The two years from 2026 to
    // 2028 hold 730 days, or 1051200 minutes, so a one-minute step goes past it. The 1700 case is
    // refused by the precise model's range, as that model is built in and --theory is absent.
    // Options of the list, such as --grs, are refused with --meridians rather than ignored.
    const LineCase cases[] = {
        {span, true, ""},
        {with({"--step", "30s", "--format", "csv", "--tz", "UTC"}), false, ""},
        {with({"--theory"}), true, ""},
        {list, false, ""},
        {listWith({"--grs-longitude", "294"}), false, ""},
        {listWith({"--grs-longitude", "294@2019-01-24", "--grs-drift", "1.2"}), false, ""},
        {listWith({"--grs-table", "mine.txt", "--grs-drift", "-0.4"}), false, ""},
        {{"--meridians", "--from", "2026-12-24T18:00Z"}, true, "--meridians needs --from and --to"},
        {{"--meridians", "--from", "2026-12-24", "--to", "2026-12-25T06:00Z"},
         true,
         "--from 2026-12-24: expected an instant"},
        {{"--meridians", "--from", "2026-12-25T18:00Z", "--to", "2026-12-24T06:00Z"},
         true,
         "must run forward"},
        {with({"--step", "10"}), true, "--step 10: expected"},
        {{"--meridians", "--from", "2026-01-01T00:00Z", "--to", "2028-01-01T00:00Z", "--step",
          "1m"},
         true,
         "at most 527040"},
        {with({"--format", "ics"}), true, "text or csv"},
        {with({"--theory", "--precise"}), true, "two models"},
        {with({"--list"}), true, "--list"},
        {{"--meridians", "--from", "1700-01-01T00:00Z", "--to", "1700-01-02T00:00Z"},
         true,
         "the years 1800 to 2199"},
        {{"--step", "10m"}, true, "--step needs --mutual or --meridians"},
        {{"--theory", "--month", "1", "--year", "2019"}, false, ""},
        {{"--from", "2026-12-24T18:00Z", "--to", "2026-12-25T06:00Z"},
         true,
         "--from needs --list or --mutual or --meridians"},
        {{"--grs"}, true, "--grs needs --list"},
        {{"--grs", "--meridians", "--from", "2026-12-24T18:00Z", "--to", "2026-12-25T06:00Z"},
         true,
         "--grs does not apply to --meridians; it is an option of --list"},
        {{"--month", "1", "--year", "2019", "--list", "--grs-longitude", "294"},
         true,
         "need --grs"},
        {listWith({"--grs-longitude", "360"}), true, "--grs-longitude 360: expected"},
        {listWith({"--grs-longitude", "294@2019-02-30"}), true, "--grs-longitude 294@2019-02-30"},
        {listWith({"--grs-drift", "fast"}), true, "--grs-drift fast: expected"},
        {listWith({"--grs-table", "t.txt", "--grs-longitude", "294"}), true, "give one"},
    };
    for (const LineCase& c : cases) {
        // The arguments are joined so that a failure names the command line it came from.
        std::string shown;
        for (const std::string& a : c.arguments)
            shown += " " + a;
        std::ostringstream out;
        std::ostringstream err;
        const CommandLine line = readCommandLine(c.arguments, c.preciseBuiltIn, out, err);
        // For a line that should run, the error text is printed on failure, since it tells why the
        // line was refused.
        if (c.err.empty()) {
            EXPECT_FALSE(line.answered) << shown << ": " << err.str();
        } else {
            EXPECT_EQ(line.answered, usageExitStatus) << shown;
            // Only a part of the message is compared, so the words around it may change without
            // touching the table.
            EXPECT_NE(err.str().find(c.err), std::string::npos) << shown << ": " << err.str();
        }
    }
}

TEST(FaceOptions, TheMeridiansTakeThePreciseModelWhereItIsBuilt) {
    // The step of an hour is longer than the half-hour span, and the line is still accepted.
    const std::vector<std::string> span = {
        "--meridians", "--from", "2026-12-24T18:00Z", "--to", "2026-12-24T18:30Z", "--step", "1h"};
    std::ostringstream out, err;
    // No option asks for a model here: the precise one is chosen because it is built in. Without
    // it the same line falls back to the theory, and --theory overrides the choice even where the
    // precise model exists.
    const CommandLine built = readCommandLine(span, true, out, err);
    EXPECT_TRUE(built.precise);
    EXPECT_EQ(built.meridianStep, std::chrono::seconds(3600));
    EXPECT_FALSE(readCommandLine(span, false, out, err).precise);
    std::vector<std::string> theory = span;
    theory.push_back("--theory");
    EXPECT_FALSE(readCommandLine(theory, true, out, err).precise);
    // The theory reaches further back than the precise model.
    EXPECT_FALSE(readCommandLine({"--meridians", "--theory", "--from", "1700-01-01T00:00Z", "--to",
                                  "1700-01-01T01:00Z"},
                                 true, out, err)
                     .answered);
}

}  // namespace
}  // namespace vantrel
