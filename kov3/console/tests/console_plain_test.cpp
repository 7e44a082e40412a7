// SPDX-License-Identifier: GPL-3.0-or-later
// The plain console writes the screen's lines as a log: no control sequences,
// no trailing blanks, cursor moves only separating lines, answers echoed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "console_test_pipes.hpp"
#include "console_test_terminal.hpp"
#include "kov3/console/plain_console.hpp"

namespace vantrel {
namespace {

struct PlainFixture {
    explicit PlainFixture(const std::string& typed = {}, bool echo = true)
        : input(typed), console(out, input.readEnd(), false, echo) {}
    std::ostringstream out;
    FilledPipe input;
    PlainConsole console;
};

TEST(PlainConsole, LinesComeOutWithoutTrailingBlanksOrControls) {
    PlainFixture f;
    f.console.clearScreen();
    f.console.writeLine("");
    f.console.writeLine("   title   ");
    f.console.write("abcdef");
    f.console.tabToColumn(3);
    f.console.write("XY");
    f.console.tabToColumn(10);
    f.console.endLine();
    f.console.write(std::string(85, 'z'));
    f.console.endLine();
    EXPECT_EQ(f.out.str(), "\n   title\nabXYef\n" + std::string(80, 'z') + "\n");
    EXPECT_TRUE(f.console.plain());
}

TEST(PlainConsole, MovingToAnotherRowEndsAPendingLine) {
    // The header's layout: text at row 1 column 50, then row 1 again; then a
    // move within one row, which overwrites as on the screen.
    PlainFixture f;
    f.console.clearScreen();
    f.console.moveCursor(1, 50);
    f.console.writeLine("Press any key to exit.");
    f.console.moveCursor(1, 1);
    f.console.write("The output will be written to Mar1998.KOV.");
    f.console.moveCursor(15, 1);
    f.console.write("old text here");
    f.console.moveCursor(15, 1);
    f.console.writeLine("new");
    f.console.moveCursor(16, 1);
    f.console.moveCursor(17, 1);
    EXPECT_EQ(f.out.str(), std::string(49, ' ') +
                               "Press any key to exit.\n"
                               "The output will be written to Mar1998.KOV.\n"
                               "new text here\n");
}

TEST(PlainConsole, AnswersAreEchoedAfterTheirPrompts) {
    PlainFixture f("3\n1998\n");
    f.console.write("Month (1-12) : ");
    EXPECT_EQ(f.console.readLine(), "3");
    f.console.write("Year : ");
    EXPECT_EQ(f.console.readLine(), "1998");
    f.console.write("Press enter.");
    EXPECT_EQ(f.console.readLine(), std::nullopt);
    f.console.writeLine("done");
    EXPECT_EQ(f.out.str(), "Month (1-12) : 3\nYear : 1998\nPress enter.\ndone\n");
}

TEST(PlainConsole, ControlBytesInAnAnswerAreShownAsQuestionMarks) {
    PlainFixture f(
        "\x1b[2J\x07\x7f"
        "3\n");
    f.console.write("Month (1-12) : ");
    EXPECT_EQ(f.console.readLine(),
              "\x1b[2J\x07\x7f"
              "3");
    EXPECT_EQ(f.out.str(), "Month (1-12) : ?[2J??3\n");
}

TEST(PlainConsole, PromptsGoOutAsTheyStandWhenTheUserSeesTheOutput) {
    PlainFixture f("3\n", false);
    f.console.write("Month (1-12) : ");
    EXPECT_EQ(f.console.readLine(), "3");
    f.console.write("Year : ");
    EXPECT_EQ(f.console.readLine(), std::nullopt);
    f.console.writeLine("end");
    EXPECT_EQ(f.out.str(), "Month (1-12) : Year : \nend\n");
}

TEST(PlainConsole, PipedInputIsNeverAKey) {
    PlainFixture f("x\ny\n");
    for (int poll = 0; poll < 3; ++poll) {
        EXPECT_FALSE(f.console.keyWaiting());
    }
    EXPECT_EQ(f.console.readLine(), "x") << "the poll took nothing from the pipe";
}

TEST(PlainConsole, ALineLeftPendingIsWrittenAtTheEnd) {
    std::ostringstream out;
    {
        FilledPipe input("");
        PlainConsole console(out, input.readEnd(), false, true);
        console.write("unfinished  ");
    }
    EXPECT_EQ(out.str(), "unfinished\n");
}

// A log stream that keeps what had been written each time it was flushed:
// what a reader of the output (a pipe to tee) could show at that moment.
class FlushedLog : public std::stringbuf {
  public:
    std::vector<std::string> flushed;

  protected:
    int sync() override {
        flushed.push_back(str());
        return 0;
    }
};

// With the answers typed on a terminal and the output going elsewhere, each
// prompt reaches the person typing before the answer is read: sent through
// the output (a pipe) or written to the terminal; the log is the same.
TEST(PlainConsole, PromptsReachThePersonTypingWhenOutputIsNotTheTerminal) {
    for (const bool toTerminal : {false, true}) {
        PseudoTerminal pty;
        ASSERT_TRUE(pty.isOpen());
        int promptPipe[2] = {-1, -1};
        ASSERT_EQ(pipe(promptPipe), 0);
        FlushedLog log;
        std::ostream out(&log);
        {
            PlainConsole console(out, pty.terminal(), true, true, toTerminal ? promptPipe[1] : -1);
            if (!toTerminal) {
                ::close(promptPipe[1]);
            }
            pty.type("3\n");
            console.write("Month (1-12) : ");
            EXPECT_EQ(console.readLine(), "3");
            pty.type("\n");
            console.write("Press enter.");
            EXPECT_EQ(console.readLine(), "");
        }
        std::string prompts(256, '\0');
        const ssize_t n = ::read(promptPipe[0], prompts.data(), prompts.size());
        prompts.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        ::close(promptPipe[0]);
        EXPECT_EQ(log.str(), "Month (1-12) : 3\nPress enter.\n") << toTerminal;
        if (toTerminal) {
            EXPECT_EQ(prompts, "Month (1-12) : Press enter.");
        } else {
            EXPECT_EQ(prompts, "");
            for (const std::string shown : {"Month (1-12) : ", "Month (1-12) : 3\nPress enter."}) {
                EXPECT_NE(std::find(log.flushed.begin(), log.flushed.end(), shown),
                          log.flushed.end())
                    << "not flushed: " << shown;
            }
        }
    }
}

}  // namespace
}  // namespace vantrel
