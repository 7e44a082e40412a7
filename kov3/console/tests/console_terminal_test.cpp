// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal console's control sequences, written to a string stream; the
// sequences that put the screen back go to a pipe standing for the terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <sstream>
#include <string>

#include "console_test_pipes.hpp"
#include "kov3/console/terminal_console.hpp"

namespace vantrel {
namespace {

// All that can be read from fd without waiting.
std::string drain(int fd) {
    fcntl(fd, F_SETFL, O_NONBLOCK);
    std::string text;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

TEST(TerminalConsole, DrawsWithVt100Sequences) {
    std::ostringstream out;
    FilledPipe input("");
    TerminalConsole console(out, -1, input.readEnd(), false);
    console.clearScreen();
    console.moveCursor(12, 50);
    console.write("Key");
    console.tabToColumn(17);
    console.writeLine("a\tb");
    console.setTextMode();
    EXPECT_EQ(out.str(),
              "\x1b[1;24r"  // scroll region of rows 1 to 24, set once
              "\x1b[H\x1b[2J"
              "\x1b[12;50H"
              "Key"
              "\x1b[17G"
              "a?b\r\n");
    EXPECT_FALSE(console.plain());
}

TEST(TerminalConsole, TextPastColumn80IsNotSent) {
    std::ostringstream out;
    FilledPipe input("");
    TerminalConsole console(out, -1, input.readEnd(), false);
    console.moveCursor(3, 78);
    console.write("abcdef");
    console.write("gh");
    EXPECT_EQ(out.str(), "\x1b[1;24r\x1b[3;78Habc");
}

TEST(TerminalConsole, PipedAnswersAreShownAfterTheirPrompt) {
    std::ostringstream out;
    FilledPipe input("3\n");
    TerminalConsole console(out, -1, input.readEnd(), false);
    console.clearScreen();
    console.write("Month (1-12) : ");
    EXPECT_EQ(console.readLine(), "3");
    EXPECT_FALSE(console.keyWaiting()) << "a pipe is never polled as a keyboard";
    EXPECT_EQ(out.str(), "\x1b[1;24r\x1b[H\x1b[2JMonth (1-12) : 3\r\n");
}

// Where the cursor is left when the console closes: on its row, or on the
// next line when text stands on the row; the scroll region covers all again.
TEST(TerminalConsole, ClosingResetsTheScrollRegionAndLeavesTheCursorBelow) {
    struct Case {
        int row, column;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {24, 1, "", "\x1b[r\x1b[24;1H"},
        {20, 1, "Press enter.", "\x1b[r\x1b[20;13H\r\n"},
        {25, 79, "abc", "\x1b[r\x1b[25;80H\r\n"},
    };
    for (const Case& c : cases) {
        int terminal[2];
        ASSERT_EQ(pipe(terminal), 0);
        std::ostringstream out;
        {
            FilledPipe input("");
            TerminalConsole console(out, terminal[1], input.readEnd(), false);
            console.clearScreen();
            console.moveCursor(c.row, c.column);
            console.write(c.text);
        }
        EXPECT_EQ(drain(terminal[0]), c.expected) << "row " << c.row;
        close(terminal[0]);
        close(terminal[1]);
    }
}

TEST(TerminalConsole, NothingIsResetWhenTheScreenWasNeverUsed) {
    int terminal[2];
    ASSERT_EQ(pipe(terminal), 0);
    std::ostringstream out;
    {
        FilledPipe input("");
        TerminalConsole console(out, terminal[1], input.readEnd(), false);
        console.write("--help text");
    }
    EXPECT_EQ(drain(terminal[0]), "");
    close(terminal[0]);
    close(terminal[1]);
}

}  // namespace
}  // namespace vantrel
