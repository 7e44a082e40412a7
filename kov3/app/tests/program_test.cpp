// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/program.hpp"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "kov3/table/program_version.hpp"
#include "kov3/test_support/scratch_directory.hpp"
#include "kov3/test_support/scripted_flags.hpp"
#include "kov3/test_support/test_files.hpp"
#include "kov3/test_support/virtual_console.hpp"

namespace vantrel {
namespace {

using testing::crlfLines;
using testing::FlagChange;
using testing::inTransit;
using testing::readFile;
using testing::ScriptedFlags;

// Third of the seven footer lines. With one event row the footer fills indices 27 to 33, so this
// text stands at index 29, or at size - 5 when counted from the end.
constexpr std::string_view footerLine3 = "Predictions are accurate to within one minute.";

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// Whether a message stands in the console text, wherever the console broke
// it into lines (breaks and blanks are ignored on both sides).
bool containsMessage(const std::string& text, std::string_view message) {
    // Only blanks and '\n' are dropped; tabs and '\r' stay. "No table\nfile" and "No table file"
    // both become "Notablefile", so a long path broken across rows still matches.
    const auto squeeze = [](std::string_view s) {
        std::string out;
        for (const char c : s) {
            if (c != ' ' && c != '\n') {
                out += c;
            }
        }
        return out;
    };
    return contains(squeeze(text), squeeze(message));
}

// The program run on a virtual console in a directory of its own, with
// scripted states (satellite I begins a transit at 00:02 on day 1) and a clock
// that reads 10:00:00 and then 10:05:00.
class ProgramTest : public ::testing::Test {
  protected:
    // Must stay declared before table, whose initializer calls directory.path(): members are
    // initialized in declaration order.
    ScratchDirectory directory;
    std::filesystem::path table = directory.path() / "Mar1998.KOV";
    // Counts over the whole test, not per run. A test that calls run() in a loop gets 10:00:00
    // only for the first reading of its first run.
    int clockReadings = 0;

    // The returned setup captures this through timeOfDay, so it must not outlive the fixture.
    ProgramSetup scriptedSetup() {
        ProgramSetup setup;
        setup.directory = directory.prefix();
        // Both arguments are ignored, so these runs need no term files in the scratch directory.
        setup.openFlagSource = [](Console&, const std::string&) -> std::unique_ptr<FlagSource> {
            return std::make_unique<ScriptedFlags>(
                std::vector<FlagChange>{{1, 0, 2, 1, inTransit}});
        };
        setup.timeOfDay = [this] { return ++clockReadings == 1 ? "10:00:00" : "10:05:00"; };
        return setup;
    }

    int run(VirtualConsole& console) { return runProgram(console, scriptedSetup()); }
};

TEST_F(ProgramTest, AKeyEndsTheSearchAndTheTableStillEndsWithItsFooter) {
    // The three typed lines answer the month, the year and the closing "Press enter."
    VirtualConsole console("3\n1998\n\n");
    // The sweep polls once a minute from 00:00, so poll 5 falls at 00:04, late enough for the
    // event at 00:02 to be in the table.
    console.pressKeyAtPoll(5);
    EXPECT_EQ(run(console), successExitStatus);
    EXPECT_EQ(console.keysTaken(), 1);
    const std::vector<std::string> lines = crlfLines(readFile(table));
    // 26 heading lines, one event row and seven footer lines. It is an ASSERT because the fixed
    // indices below reach up to 33.
    ASSERT_EQ(lines.size(), 26U + 1U + 7U);
    EXPECT_EQ(lines[1], "Vantrel for Mar 1998");
    EXPECT_EQ(lines[26], "          0: 2   I.Tr.I.");
    EXPECT_EQ(lines[29], footerLine3);
    // The key was seen after the minute 00:04 was swept.
    EXPECT_EQ(lines[32], "The search ended early after Mar. 1 00:04 UT; later events are missing.");
    EXPECT_EQ(lines[33], "Times from Vantrel KOV3 " + std::string(programVersion) +
                             ", VSOP87, analytical theory, built-in Delta T.");
    const std::string& log = console.transcript();
    EXPECT_TRUE(contains(log, "Start Time : 10:00:00\nStop Time : 10:05:00\nTable file : " +
                                  table.string() + "\n\nPress enter."))
        << log;
    // The credits are left on the screen: written from row 11, scrolled up by
    // the six closing empty lines.
    EXPECT_EQ(console.row(14), std::string(16 + 9, ' ') + "See KOV3.DOC for more information.");
}

TEST_F(ProgramTest, EndOfInputAtPressEnterCountsAsEnter) {
    VirtualConsole console("3\n1998\n");
    // Ends the search at its first minute. No third line is typed, so the wait for enter meets the
    // end of input.
    console.pressKeyAtPoll(1);
    EXPECT_EQ(run(console), successExitStatus);
    EXPECT_TRUE(contains(console.transcript(), "See KOV3.DOC for more information."));
}

TEST_F(ProgramTest, AnExistingTableIsReplaced) {
    // The temporary stream is destroyed at the end of this statement, so the old content is
    // flushed and closed before the program runs. It is longer than the new table, so writing over
    // it without truncating would leave x's at the end.
    std::ofstream(table) << std::string(10000, 'x');
    VirtualConsole console("3\n1998\n\n");
    console.pressKeyAtPoll(1);
    EXPECT_EQ(run(console), successExitStatus);
    const std::string content = readFile(table);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // "starts with" check.
    EXPECT_EQ(content.rfind("\r\nVantrel for Mar 1998\r\n", 0), 0U);
    EXPECT_FALSE(contains(content, "x"));
}

TEST_F(ProgramTest, NoTableIsWrittenWhenTheDialogueDoesNotFinish) {
    struct Case {
        const char* typed;
        bool stop;
        std::string_view message;
    };
    const Case cases[] = {
        {"", false, "Input ended before the month and year were given"},
        {"3\n", false, "Input ended before the month and year were given"},
        {"3\n1998\n", true, "Stopped before the search began"},
    };
    for (const Case& c : cases) {
        VirtualConsole console(c.typed);
        if (c.stop) {
            // The stop is pending before the run starts. Month and year are both typed in this
            // case, so the stop alone can end it.
            console.requestStop();
        }
        EXPECT_EQ(run(console), failureExitStatus) << c.typed;
        EXPECT_TRUE(containsMessage(console.transcript(), c.message)) << console.transcript();
        // Checks the whole directory, so a leftover under any other name fails too. It also shows
        // that the next case starts from an empty directory.
        EXPECT_TRUE(std::filesystem::is_empty(directory.path())) << c.typed;
    }
}

TEST_F(ProgramTest, AStopDuringTheSearchClosesTheTableAndSkipsTheEndScreen) {
    VirtualConsole console("3\n1998\n\n");
    console.requestStopAtPoll(10);
    EXPECT_EQ(run(console), failureExitStatus);
    const std::vector<std::string> lines = crlfLines(readFile(table));
    // The indices below are counted from the end because the number of event rows is not fixed
    // here. Without this guard a short file would make the unsigned subtraction wrap round.
    ASSERT_GE(lines.size(), 7U);
    EXPECT_EQ(lines[lines.size() - 5], footerLine3);
    // Only the hour is compared, so the test does not depend on the exact minute at which the stop
    // is noticed.
    EXPECT_TRUE(contains(lines[lines.size() - 2], "The search ended early after Mar. 1 00:"))
        << lines[lines.size() - 2];
    EXPECT_TRUE(contains(console.transcript(), "Stopped: " + table.string()));
    EXPECT_FALSE(contains(console.transcript(), "Press enter."));
}

// A console on which a stop arrives while the given answer is awaited.
class StopAtAnswer : public VirtualConsole {
  public:
    StopAtAnswer(std::string typed, int answer)
        : VirtualConsole(std::move(typed)), answer_(answer) {}
    std::optional<std::string> readLine() override {
        // Answers are counted from 1. The stop is raised before the base class reads, so it is
        // already pending when the typed line is looked at.
        if (++answers_ == answer_) {
            requestStop();
        }
        return VirtualConsole::readLine();
    }

  private:
    int answer_;
    int answers_ = 0;
};

TEST_F(ProgramTest, AStopAtPressEnterLeavesTheTableComplete) {
    // Month and year are answers 1 and 2, so the stop arrives at the third, "Press enter." By then
    // the key at poll 1 has ended the search in the normal way.
    StopAtAnswer console("3\n1998\n\n", 3);
    console.pressKeyAtPoll(1);
    EXPECT_EQ(run(console), failureExitStatus);
    EXPECT_TRUE(contains(readFile(table), footerLine3));
    EXPECT_FALSE(contains(console.transcript(), "See KOV3.DOC"));
}

TEST_F(ProgramTest, ATableThatCannotBeWrittenIsReportedNotPassedOffAsDone) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*prepare)(const std::filesystem::path& table);
        std::string_view reason;
        std::string_view outcome;
    };
    const Case cases[] = {
        {"a link to a device",
         [](const std::filesystem::path& path) {
             // Writes to this Linux device fail as if the disk were full. The expected reason
             // names the link instead, so the refusal must come before any data is written.
             std::filesystem::create_symlink("/dev/full", path);
         },
         "symbolic link, which is not followed", "No table file was written."},
        {"a directory of that name",
         [](const std::filesystem::path& path) { std::filesystem::create_directory(path); },
         "is a directory", "No table file was written."},
    };
    for (const Case& c : cases) {
        // Clears what the previous case put there. A symbolic link is removed itself, not its
        // target, and a path that does not exist is no error.
        std::filesystem::remove_all(table);
        c.prepare(table);
        VirtualConsole console("3\n1998\n\n");
        EXPECT_EQ(run(console), failureExitStatus) << c.what;
        const std::string& log = console.transcript();
        EXPECT_TRUE(containsMessage(log, "the table file " + table.string() + ": ")) << log;
        EXPECT_TRUE(containsMessage(log, c.reason)) << log;
        EXPECT_TRUE(containsMessage(log, c.outcome)) << log;
        // Neither the times nor the closing prompt may appear, since both would suggest a finished
        // table.
        EXPECT_FALSE(contains(log, "Start Time")) << c.what;
        EXPECT_FALSE(contains(log, "Press enter.")) << c.what;
    }
}

TEST_F(ProgramTest, MissingTermFilesAreNamedWithTheDirectoryBeforeAnythingElse) {
    // Keeps the flag source of this setup instead of the scripted one and redirects only the
    // directory. The scratch directory is empty, so the term files cannot be found.
    ProgramSetup setup = workingDirectorySetup();
    setup.directory = directory.prefix();
    VirtualConsole console("3\n1998\n\n");
    EXPECT_EQ(runProgram(console, setup), failureExitStatus);
    const std::string& log = console.transcript();
    EXPECT_TRUE(contains(log, "planets.ndx")) << log;
    EXPECT_TRUE(containsMessage(log, "looked for in " + directory.prefix())) << log;
    EXPECT_FALSE(contains(log, "VANTREL")) << "no title screen";
    EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

}  // namespace
}  // namespace vantrel
