// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: what each argument list runs, answers or refuses.
#include "kov3/app/command_line.hpp"

#include <array>
#include <sstream>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Checks the reading of the command line by passing argument lists to readCommandLine and
// comparing the CommandLine it returns and the text it writes to two string streams. The field
// answered decides how a result is read: it is empty when the program is to go on and run, 0 after
// help or the version, and 2 after a usage error. The larger tests are tables walked by one loop,
// with new streams for each case, so no case sees the text of another. The forms of --view-at are
// checked on parseViewInstant directly.
struct Case {
    std::vector<std::string> arguments;
    bool preciseBuiltIn;
    std::optional<int> status;  // the answer, or nothing for a run
    std::string out;            // text standard output must hold; empty: must be empty
    std::string err;            // text the error output must hold; empty: must be empty
};

// Builds the label that tells which row of a table failed, since all rows share the same
// expectations. The arguments {"--month", "3"} in a build with the precise model give "[precise
// built in] --month 3". The build is part of the label because the same arguments can have
// different outcomes in the two builds, as --precise alone does.
std::string shown(const Case& c) {
    std::string text = c.preciseBuiltIn ? "[precise built in]" : "[no precise]";
    for (const std::string& argument : c.arguments) {
        text += " " + argument;
    }
    return text;
}

// An empty part is the strict case, not the lax one: the text must then be empty too. It needs its
// own branch because find locates an empty string in any text, and the check would pass whatever
// was written. A run is thus expected to be silent on both streams, help to leave the error output
// alone, and a refusal to leave standard output alone.
void expectHolds(const std::string& text, const std::string& part, const std::string& what) {
    if (part.empty()) {
        EXPECT_TRUE(text.empty()) << what << " must be empty: " << text;
    } else {
        EXPECT_NE(text.find(part), std::string::npos) << what << ": " << text;
    }
}

// Each row gives the arguments, the build, the status and a part of each stream's text. Only a
// part is compared, so a message can gain words around it without breaking the row; the rows that
// quote a message in full, such as the one for --month without a value, also fix its line ends and
// the hint to use --help.
TEST(CommandLine, AnswersRunsAndRefusals) {
    // Limits are tested on both sides where the count matters. The day after --to is not needed
    // because --to itself is outside the span: from 2026-01-01 to 2027-01-02 is 365 + 1 = 366 days
    // and is accepted, while one day more makes 367 and is refused. Equal days hold nothing and
    // are refused as not running forward. In the same way --rare may end at 2200-01-01, since its
    // last day is then 2199-12-31, but with --precise not at 2200-01-02.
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
        {{"3"}, true, 2, "", "kov3: 3 is not expected: values follow their options"},
        {{"--month"}, true, 2, "", "kov3: --month needs a value.\nSee kov3 --help.\n"},
        {{"--month", "3", "--month", "4", "--year", "1"},
         true,
         2,
         "",
         "--month is given more than once"},
        {{"--list=x"}, true, 2, "", "kov3: --list takes no value"},
        {{"-x"}, true, 2, "", "kov3: -x is not an option of kov3"},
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
        {{"--from", "2027-01-10", "--to", "2027-01-20"},
         true,
         2,
         "",
         "--from needs --list or --mutual"},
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
        {{"--month", "3", "--year", "2027", "--site", "48,2"},
         true,
         2,
         "",
         "--site needs --list or --chart or --mutual"},
        {{"--month", "3", "--year", "2027", "--list", "--from", "2027-03-01"},
         true,
         2,
         "",
         "--list needs one span"},
        {{"--chart", "m.svg"}, true, 2, "", "--chart needs --month and --year, or --view-at"},
        {{"--month", "3", "--year", "2027", "--chart", "m.svg", "--list"},
         true,
         2,
         "",
         "two products"},
        {{"--mutual", "--list", "--month", "3", "--year", "2027"},
         true,
         2,
         "",
         "kov3: --list and --mutual ask for two products; give one of them"},
        {{"--month", "3", "--year", "2027", "--min-drop", "0.1"},
         true,
         2,
         "",
         "--min-drop needs --mutual"},
        {{"--mutual", "--month", "3", "--year", "2027", "--min-drop", "1.5"},
         true,
         2,
         "",
         "--min-drop 1.5: expected a fraction"},
        {{"--mutual", "--month", "3", "--year", "2027", "--min-drop", "-0.01"},
         true,
         2,
         "",
         "--min-drop -0.01"},
        {{"--mutual", "--month", "3", "--year", "2027", "--min-drop", "nan"},
         true,
         2,
         "",
         "--min-drop nan"},
        {{"--mutual", "--month", "3", "--year", "2027", "--min-drop", "0.05x"},
         true,
         2,
         "",
         "--min-drop 0.05x"},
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
         "--contacts needs --list or --chart or --rare"},
        {{"--month", "3", "--year", "2027", "--chart", "c.svg", "--contacts", "outer"},
         true,
         std::nullopt,
         "",
         ""},
        {{"--mutual", "--event", "2026-12-24T18:01Z", "--chart", "e.svg", "--contacts", "outer"},
         true,
         2,
         "",
         "--contacts does not apply to --mutual; it is an option of --list or --chart or --rare"},
        {{"--mutual", "--month", "3", "--year", "2027", "--chart", "m.png", "--contacts", "outer"},
         true,
         2,
         "",
         "--contacts does not apply to --mutual; it is an option of --list or --chart or --rare"},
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
        {{"--theory", "--rare", "--from", "1582-01-01", "--to", "1582-02-01"},
         true,
         2,
         "",
         "within this mode's years, from 1583-01-01 to 10000-01-01"},
        {{"--rare", "--month", "1", "--year", "2016", "--contacts", "limb"},
         true,
         2,
         "",
         "--contacts limb: expected centre, outer or inner"},
        {{"--rare", "--from", "2016-13-01", "--to", "2017-01-01"},
         true,
         2,
         "",
         "--from 2016-13-01"},
        {{"--rare"}, true, 2, "", "--rare needs either --month and --year or --from and --to"},
        {{"--rare", "--month", "1", "--year", "2016", "--list"},
         true,
         2,
         "",
         "--list and --rare ask for two products"},
        {{"--from", "2016-01-01", "--to", "2016-02-01"},
         true,
         2,
         "",
         "--from needs --list or --mutual or --meridians or --rare"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        const CommandLine line = readCommandLine(c.arguments, c.preciseBuiltIn, out, err);
        // The whole optional is compared, so a row that expects a run fails on any answer, and a
        // row that expects a refusal fails both on a run and on status 0.
        EXPECT_EQ(line.answered, c.status) << shown(c);
        expectHolds(out.str(), c.out, shown(c) + " standard output");
        expectHolds(err.str(), c.err, shown(c) + " error output");
    }
}

// The one decision of the model: the table keeps the theory, the observer's
// products take the precise model where the build has it, and --precise and
// --theory are obeyed; the years and options are checked against the model
// decided.
TEST(CommandLine, DecidesTheModelOnceForEveryProduct) {
    // One row describes a run or a refusal. With precise set, the arguments must lead to a run
    // with that model, and the field shown is looked for in modelReason; without it they must be
    // refused, and shown is looked for in the error output.
    struct ModelCase {
        std::vector<std::string> arguments;
        bool preciseBuiltIn;
        std::optional<bool> precise;  // nothing: a usage error
        std::string shown;            // part of the reason, or of the error
    };
    const std::vector<std::string> list = {"--month", "3", "--year", "2027", "--list"};
    // Both vectors are taken by value, so the shared list stays as it is and each row adds its own
    // options to a fresh copy.
    const auto with = [](std::vector<std::string> a, std::vector<std::string> more) {
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    // Several rows repeat the same arguments with one thing changed, to show that the checks
    // follow the model decided and not only the options typed. A list for 2500 is refused where
    // the precise model is the default, as its years end at 2199, but is accepted with --theory,
    // and also without it in a build that has no precise model. Likewise --term-files with a list
    // is refused until --theory is added, because the default there is the precise model.
    const ModelCase cases[] = {
        {{}, true, false, "the table's default"},
        {{"--month", "3", "--year", "2027"}, true, false, "the table's default"},
        {{"--theory", "--month", "3", "--year", "2027"}, true, false, "as --theory asks"},
        {{"--precise", "--month", "3", "--year", "2027"}, true, true, "as --precise asks"},
        {list, true, true, "the default here; --theory for the analytical theory"},
        {list, false, false, "the default here: this build has no Swiss Ephemeris"},
        {with(list, {"--theory"}), true, false, "as --theory asks"},
        {{"--month", "3", "--year", "2027", "--chart", "m.svg"}, true, true, "the default here"},
        {{"--view-at", "2027-03-14T21:30Z", "--chart", "v.png"}, true, true, "the default here"},
        {{"--mutual", "--month", "3", "--year", "2027"}, true, true, "the default here"},
        {with(list, {"--precise", "--theory"}), true, std::nullopt, "name two models"},
        {{"--mutual", "--theory", "--month", "3", "--year", "2027"},
         true,
         std::nullopt,
         "leave out --theory"},
        {{"--month", "3", "--year", "2500", "--list"}, true, std::nullopt, "--theory takes 0 to"},
        {{"--theory", "--month", "3", "--year", "2500", "--list"}, true, false, "--theory"},
        {{"--month", "3", "--year", "2500", "--list"}, false, false, "no Swiss Ephemeris"},
        {{"--view-at", "2500-03-14T21:30Z", "--chart", "v.png"},
         true,
         std::nullopt,
         "1800 to 2199"},
        {with(list, {"--term-files", "d"}), true, std::nullopt, "add --theory"},
        {with(list, {"--theory", "--term-files", "d"}), true, false, "--theory"},
        {{"--mutual", "--month", "3", "--year", "2027", "--term-files", "d"},
         true,
         std::nullopt,
         "--term-files is not used by --mutual"},
    };
    for (const ModelCase& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        const CommandLine line = readCommandLine(c.arguments, c.preciseBuiltIn, out, err);
        // shown reads only the arguments and the build, so the other fields of this temporary Case
        // can stay empty. Inside the loop the name still means the function; the field of the same
        // name is reached through c.
        const std::string what = shown({c.arguments, c.preciseBuiltIn, {}, "", ""});
        // The refused rows end here. The continue is needed because the lines below read
        // *c.precise, which must not be done on an empty optional.
        if (!c.precise) {
            EXPECT_EQ(line.answered, 2) << what;
            EXPECT_NE(err.str().find(c.shown), std::string::npos) << what << ": " << err.str();
            continue;
        }
        // ASSERT rather than EXPECT: after a refusal the model fields say nothing useful, so the
        // test stops with the error text instead of adding failures that follow from it.
        ASSERT_FALSE(line.answered) << what << ": " << err.str();
        EXPECT_EQ(line.precise, *c.precise) << what;
        EXPECT_NE(line.modelReason.find(c.shown), std::string::npos)
            << what << ": " << line.modelReason;
    }
}

// What the run checks before any work: the picture's format, the years of
// the span; and what a message echoes of an argument.
TEST(CommandLine, ChecksBeforeWorkAndEchoesArgumentsSafely) {
    struct CheckCase {
        std::vector<std::string> arguments;
        std::optional<int> status;
        std::string err;
    };
    // Far longer than a message may echo. The row that uses it expects the first 80 characters
    // followed by "...", and the size check in the loop makes sure that the rest is not printed
    // elsewhere in the message.
    const std::string huge(100000, 'x');
    // The rows with control characters expect each one to be echoed as a question mark, so that an
    // argument can neither move the terminal's cursor nor start a line of its own: "3", escape,
    // "[2J" comes back as "3?[2J". The ending of a chart's name is matched without regard to case,
    // hence C.SVG runs. For --mutual the end day 2200-01-01 is accepted and 2200-01-02 refused,
    // while a span that begins on 2200-01-01 is refused for its start.
    const CheckCase cases[] = {
        {{"--month", "3", "--year", "2027", "--chart", "c.gif"}, 2, "--chart c.gif: expected"},
        {{"--month", "3", "--year", "2027", "--chart", "chart"}, 2, ".svg, .png or .pdf"},
        {{"--month", "3", "--year", "2027", "--chart", "C.SVG"}, std::nullopt, ""},
        {{"--mutual", "--from", "2200-01-01", "--to", "2200-01-02"}, 2, "--from 2200-01-01: "},
        {{"--mutual", "--from", "2199-12-01", "--to", "2200-01-01"}, std::nullopt, ""},
        {{"--mutual", "--from", "2199-12-01", "--to", "2200-01-02"}, 2, "--to 2200-01-02: "},
        {{"--month", huge, "--year", "2027"}, 2, "--month " + std::string(80, 'x') + "...: "},
        {{"--month", "3\x1b[2J", "--year", "2027"}, 2, "--month 3?[2J: "},
        {{"--month", "3", "--year", "2027", "--list", "--format", "x\ny"}, 2, "--format x?y: "},
        {{"--bogus\x07"}, 2, "--bogus?"},
    };
    for (const CheckCase& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        const CommandLine line = readCommandLine(c.arguments, true, out, err);
        // The label is the last argument, or the only one, cut to 20 characters; the error text is
        // cut to 300 below. Without the cuts a failure could fill the test's log with the long
        // argument.
        const std::string what = c.arguments.size() > 1
                                     ? c.arguments[c.arguments.size() - 1].substr(0, 20)
                                     : c.arguments[0];
        EXPECT_EQ(line.answered, c.status) << what << ": " << err.str().substr(0, 300);
        expectHolds(err.str(), c.err, what + " error output");
        // A fixed bound for every row: 600 bytes leave room for the 80 echoed characters and the
        // explanation, but not for the argument of 100000.
        EXPECT_LT(err.str().size(), 600U) << what;
        for (const char byte : err.str()) {
            // The cast matters where char is signed: a byte of a UTF-8 character, such as 0xC3,
            // would be negative there and fail the comparison with 0x20. The newline is the only
            // byte below 0x20 that a message may hold.
            EXPECT_TRUE(byte == '\n' || static_cast<unsigned char>(byte) >= 0x20) << what;
        }
    }
}

// Follows one accepted command line through to the fields a run reads. The two ends of each range
// differ, 2 and 4, 2026 and 2027, so a parser that swapped them or kept one end twice would be
// caught. The short form -o has to arrive in the same field as --output.
TEST(CommandLine, KeepsTheValuesOfARun) {
    std::ostringstream out;
    std::ostringstream err;
    const CommandLine line = readCommandLine(
        {"--precise", "--month", "2-4", "--year", "2026-2027", "-o", "tables"}, true, out, err);
    // Has to stop the test on a refusal, because months and years are optionals that are
    // dereferenced below without another check.
    ASSERT_FALSE(line.answered) << err.str();
    EXPECT_TRUE(line.precise);
    EXPECT_EQ(line.months->first, 2);
    EXPECT_EQ(line.months->last, 4);
    EXPECT_EQ(line.years->first, 2026);
    EXPECT_EQ(line.years->last, 2027);
    EXPECT_EQ(line.output, "tables");
}

// The least light lost of a listed mutual event: none asked for, 1 % with --visible, or as
// given.
TEST(CommandLine, TheMutualEventsLeastDropDependsOnVisible) {
    // The part all rows share: a valid --mutual command for one month. Each row's extra options
    // are appended to a copy, so the differences in minDrop come from those options alone.
    const std::vector<std::string> span = {"--mutual", "--month", "3", "--year", "2027"};
    const struct {
        std::vector<std::string> extra;
        // The third row is the one that separates a value given from a value left out: --min-drop
        // 0 together with --visible must stay 0 and not be raised to the default of 0.01. A parser
        // that took 0 to mean "not given" would pass the other rows and fail this one.
        double minDrop;
    } cases[] = {
        {{}, 0.0},
        {{"--site", "48,2", "--visible"}, 0.01},
        {{"--site", "48,2", "--visible", "--min-drop", "0"}, 0.0},
        {{"--min-drop", "0.25"}, 0.25},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = span;
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        std::ostringstream out;
        std::ostringstream err;
        const CommandLine line = readCommandLine(arguments, true, out, err);
        ASSERT_FALSE(line.answered) << err.str();
        // The number of extra options serves as the label, and it is enough: the rows have 0, 3, 5
        // and 2 of them. The doubles are compared exactly, so the value has to be the one nearest
        // to the decimal text, without rounding on the way.
        EXPECT_EQ(line.minDrop, c.minDrop) << c.extra.size();
    }
}

// --view-at in the forms of ISO 8601 an observer copies: from the list (UT
// to the second), with an offset, or a local time of --tz; each as UT.
TEST(CommandLine, ViewInstantsInTheirIsoForms) {
    // A row without ut is a text that must be refused. The six numbers are year, month, day, hour,
    // minute and second, the order in which the checks below list the fields of the result.
    struct InstantCase {
        const char* text;
        const char* zone;  // nullptr: no --tz
        std::optional<std::array<int, 6>> ut;
    };
    const bool zones = observe::zoneSupportBuilt();
    // An offset is taken away from the time written, which can carry into another day, month or
    // year. 20:30-03:30 on 31 December 2026 is 20:30 + 3:30 = 24:00, so midnight of 1 January
    // 2027; 00:30+01:00 on 1 March 2027 falls back to 23:30 on 28 February, as 2027 is no leap
    // year. The refused rows each break one rule: no zone, a second of 60, an offset of 19 hours,
    // an offset without its colon, a second of one digit, a blank in place of the T. The zone UTC
    // has to work even without the zone library, since this table runs in every build.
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
        // Once both sides agree on having a value, the test of at below also covers c.ut, which
        // can then be dereferenced.
        ASSERT_EQ(at.has_value(), c.ut.has_value()) << c.text;
        if (at) {
            // The inner parentheses keep the macro from taking the commas between the braces for
            // its own separators.
            EXPECT_EQ((std::array{at->year, at->month, at->day, at->hour, at->minute, at->second}),
                      *c.ut)
                << c.text;
        }
    }
    // The skip leaves the test at once, so it stands after the first table: the forms that need no
    // zone data are checked in every build, and only the local times of named zones are left out.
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
    // Unlike the first table, every row here names a zone, so it is passed on without a check for
    // nullptr. Sydney is 11 hours ahead of UT in January, which takes 00:30 on New Year's Day back
    // to 13:30 on 31 December; Paris is 2 hours ahead in July, so 23:00:30 becomes 21:00:30.
    for (const InstantCase& c : local) {
        const std::optional<ViewInstant> at = parseViewInstant(c.text, std::string(c.zone));
        ASSERT_TRUE(at.has_value()) << c.text;
        EXPECT_EQ((std::array{at->year, at->month, at->day, at->hour, at->minute, at->second}),
                  *c.ut)
            << c.text << " " << c.zone;
    }
}

// Guards the help text against falling behind the options: an option added to the parser should be
// added to this list too, since the test knows only the names written here. Each is looked for
// anywhere in the text, so their order and layout are free.
TEST(CommandLine, HelpNamesEveryOptionTheEnvironmentAndTheExitStatuses) {
    std::ostringstream out;
    std::ostringstream err;
    // The last argument holds what help reports about this machine. Made-up paths are passed so
    // that the text can be checked without the files being there: /opt/share/vantrel/ must appear
    // as given, and /e in the sentence on the Swiss Ephemeris files.
    readCommandLine({"--help"}, true, out, err,
                    {{"the working directory", "/opt/share/vantrel/"}, "/e"});
    for (const char* part : {"--month",
                             "--year",
                             "--output",
                             "--term-files",
                             "--precise",
                             "--theory",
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
                             "--min-drop",
                             "--meridians",
                             "--step",
                             "--theory",
                             "--grs",
                             "--grs-table",
                             "--grs-longitude",
                             "--grs-drift",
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

// The features of a build are passed in as arguments, so both refusals can be tested in a build
// that has everything. What is checked is the package named in the message, which tells the user
// what to install.
TEST(CommandLine, FeaturesThisBuildLacksSayWhatToInstall) {
    struct FeatureCase {
        std::vector<std::string> arguments;
        bool pictures;
        bool mutual;
        std::string err;
    };
    // Each row turns off just the feature it needs, pictures for --chart and mutual for --mutual,
    // and leaves the other on, so the refusal can only come from the one under test. The arguments
    // are otherwise complete and within the allowed years.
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
