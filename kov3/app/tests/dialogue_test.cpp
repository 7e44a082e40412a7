// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/dialogue.hpp"

#include <string>

#include <gtest/gtest.h>

#include "kov3/app/program_screens.hpp"
#include "kov3/table/table_file_name.hpp"
#include "kov3/test_support/virtual_console.hpp"

namespace vantrel {
namespace {

// Scripted console input is fed to the month-and-year dialogue, and the tests compare the returned
// request, the transcript of what was written and the final rows of the screen. Tests of the full
// screen go through askAfterTitle, so rows are counted below the title; the plain-mode tests call
// askMonthAndYear directly. The number parser, the wait for Enter and the table's file name are
// tested on their own. Both notes are spelled out here in full, so a change of wording in the
// dialogue has to be made here too.
constexpr std::string_view monthNote =
    "The month is a whole number from 1 to 12; please type it again.";
constexpr std::string_view yearNote =
    "The year is a whole number from 0 to 9999; please type it again.";

// The search resumes one character after the last match began, so overlapping matches count: "aa"
// is found twice in "aaa".
int countOf(const std::string& text, std::string_view part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The title screen and the empty line below it, then the dialogue.
std::optional<RequestedMonth> askAfterTitle(VirtualConsole& console) {
    showTitleScreen(console);
    console.endLine();
    return askMonthAndYear(console);
}

TEST(Dialogue, WholeNumbersAreTakenWithBlanksAndSign) {
    struct Case {
        std::string_view answer;
        std::optional<int> number;
    };
    // An empty {} means the answer is refused, which is not the same as zero. Leading zeros stay
    // decimal (0998 is 998), one sign is allowed, and blanks may stand around the number but not
    // inside it.
    const Case cases[] = {
        {"12", 12},  {" 7 ", 7},          {"+5", 5},   {"-3", -3}, {"0998", 998},
        {"3.0", {}}, {"3x", {}},          {"x3", {}},  {"", {}},   {"   ", {}},
        {"+-3", {}}, {"99999999999", {}}, {"3 4", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseWholeNumber(c.answer), c.number) << "'" << c.answer << "'";
    }
}

TEST(Dialogue, BadAnswersGetANoteAndTheSamePromptAgain) {
    struct Case {
        const char* typed;
        int month;
        int year;
        int monthNotes;
        int yearNotes;
    };
    // In the fourth row 7 is taken at once, then -1, 10000 and 1998.5 each bring a year note
    // before 998 is accepted. The years 0 and 9999 are the accepted ends of the range.
    const Case cases[] = {
        {"3\n1998\n", 3, 1998, 0, 0},
        {"March\n3\n1998\n", 3, 1998, 1, 0},
        {"0\n13\n12\n1998\n", 12, 1998, 2, 0},
        {"7\n-1\n10000\n1998.5\n998\n", 7, 998, 0, 3},
        {"\n1\n0\n", 1, 0, 1, 0},
        {"2\n9999\n", 2, 9999, 0, 0},
    };
    for (const Case& c : cases) {
        VirtualConsole console(c.typed);
        const std::optional<RequestedMonth> request = askAfterTitle(console);
        // The request is dereferenced below, so an empty one has to end the test here.
        ASSERT_TRUE(request) << c.typed;
        EXPECT_EQ(request->month, c.month) << c.typed;
        EXPECT_EQ(request->year, c.year) << c.typed;
        EXPECT_EQ(countOf(console.transcript(), monthNote), c.monthNotes) << c.typed;
        EXPECT_EQ(countOf(console.transcript(), yearNote), c.yearNotes) << c.typed;
        // Each refused answer repeats its own prompt only: 0, 13 and 12 give two notes and three
        // month prompts, and a bad year never asks for the month again.
        EXPECT_EQ(countOf(console.transcript(), "Month (1-12) : "), 1 + c.monthNotes) << c.typed;
        EXPECT_EQ(countOf(console.transcript(), "Year : "), 1 + c.yearNotes) << c.typed;
    }
}

TEST(Dialogue, TheScreenKeepsItsLayoutAfterBadAnswers) {
    // With the 15 characters of the prompt the first answer reaches 84, more than an 80-column
    // line holds, so leftovers on the next row would show up below.
    VirtualConsole console(
        "a very long answer that is not a month at all, typed on and on and on\n"
        "13\n3\nnineteen\n1998\n");
    ASSERT_TRUE(askAfterTitle(console));
    EXPECT_EQ(console.row(2), "                                VANTREL");
    EXPECT_EQ(console.row(18), "");
    EXPECT_EQ(console.row(19), "");
    EXPECT_EQ(console.row(20), "Month (1-12) : 3");
    EXPECT_EQ(console.row(21), "Year : 1998");
    // The notes were shown during the dialogue, and none may remain once both answers are taken.
    for (int r = 22; r <= 25; ++r) {
        EXPECT_EQ(console.row(r), "") << "row " << r;
    }
    EXPECT_EQ(console.cursorRow(), 22);
}

TEST(Dialogue, PlainModeWritesTheNoteAndThePromptOnLinesOfTheirOwn) {
    VirtualConsole console("13\n3\n1998\n");
    console.setPlain(true);
    ASSERT_TRUE(askMonthAndYear(console));
    EXPECT_EQ(console.transcript(),
              "Month (1-12) : 13\n" + std::string(monthNote) + "\nMonth (1-12) : 3\nYear : 1998\n");
}

TEST(Dialogue, TheYearIsAskedAgainOutsideTheModesYears) {
    const std::string preciseNote =
        "The year is a whole number from 1800 to 2199; please type it again.";
    // Both ends are accepted and their outer neighbours refused. Year 0 passes in the default
    // range, so its refusal shows that the given range is the one applied.
    const struct {
        const char* typed;
        int year;
    } cases[] = {{"3\n1799\n2200\n1800\n", 1800}, {"3\n0\n2199\n", 2199}};
    for (const auto& c : cases) {
        VirtualConsole console(c.typed);
        console.setPlain(true);
        const std::optional<RequestedMonth> request = askMonthAndYear(console, preciseModeYears);
        ASSERT_TRUE(request) << c.typed;
        EXPECT_EQ(request->year, c.year) << c.typed;
        EXPECT_EQ(countOf(console.transcript(), preciseNote), c.year == 1800 ? 2 : 1)
            << console.transcript();
    }
}

TEST(Dialogue, EndOfInputOrAStopBeforeBothAnswersGivesNoMonth) {
    // Input ends before the month, before the year, within an unfinished year, and after a refused
    // month, where asking again must not go on forever.
    const char* const typed[] = {"", "3\n", "3\nabc", "x\n"};
    for (const char* input : typed) {
        VirtualConsole console(input);
        EXPECT_FALSE(askAfterTitle(console)) << "'" << input << "'";
    }
    // Both answers are waiting in the input, so only the stop can be the reason for the empty
    // result.
    VirtualConsole stopped("3\n1998\n");
    stopped.requestStop();
    EXPECT_FALSE(askAfterTitle(stopped));
}

TEST(Dialogue, EndOfInputAtPressEnterCountsAsEnterButAStopDoesNot) {
    VirtualConsole ended("");
    EXPECT_TRUE(waitForEnter(ended));
    VirtualConsole stopped("\n");
    stopped.requestStop();
    EXPECT_FALSE(waitForEnter(stopped));
}

TEST(TableFileName, YearIsWrittenDigitByDigitWithLeadingZeros) {
    struct Case {
        int month;
        int year;
        const char* name;
    };
    // The year is padded to four digits, so 5 becomes 0005 and 998 becomes 0998.
    const Case cases[] = {
        {3, 1998, "Mar1998.KOV"},  {7, 998, "Jul0998.KOV"},  {12, 1998, "Dec1998.KOV"},
        {1, 0, "Jan0000.KOV"},     {2, 5, "Feb0005.KOV"},    {10, 2000, "Oct2000.KOV"},
        {11, 9999, "Nov9999.KOV"}, {6, 1090, "Jun1090.KOV"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tableFileName(c.month, c.year), c.name);
    }
    // A fifth digit or a minus sign would break the fixed form of the name, so such values throw
    // instead of being written.
    EXPECT_THROW(tableFileName(13, 1998), std::out_of_range);
    EXPECT_THROW(tableFileName(1, 10000), std::out_of_range);
    EXPECT_THROW(tableFileName(1, -1), std::out_of_range);
}

}  // namespace
}  // namespace vantrel
