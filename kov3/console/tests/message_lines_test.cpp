// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/console/message_lines.hpp"

#include <sys/ioctl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_test_pipes.hpp"
#include "console_test_terminal.hpp"

namespace vantrel {
namespace {

// Checks how a message is split into lines and how wide those lines may be for a given descriptor.
// Both tests walk a table of cases and name the failing one in the output. The width test sets the
// size of a pseudo-terminal through its slave side, then tries a pipe, which has no window size.
struct MessageCase {
    const char* name;
    std::string message;
    std::size_t width;
    std::vector<std::string> lines;
};

TEST(MessageLines, BreakAtBlanksAndKeepEveryCharacter) {
    // At width 79 the 100 letters are cut into 79 and 21, and the word after the blank joins the
    // shorter piece: 21 + 2 characters.
    const std::string path(100, 'p');
    const MessageCase cases[] = {
        {"short message stays whole",
         "No table file was written.",
         79,
         {"No table file was written."}},
        {"empty message is one empty line", "", 79, {""}},
        {"break at the last blank that fits", "aaaa bbbb cccc", 9, {"aaaa bbbb", "cccc"}},
        {"blanks at the break are dropped", "aaaa   bbbb", 6, {"aaaa", "bbbb"}},
        {"a word longer than a line is cut",
         path + " x",
         79,
         {path.substr(0, 79), path.substr(79) + " x"}},
    };
    for (const MessageCase& c : cases) {
        EXPECT_EQ(messageLines(c.message, c.width), c.lines) << c.name;
    }
}

TEST(MessageLines, WidthIsOneShortOfTheTerminalsOr79) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.isOpen());
    struct Case {
        const char* what;
        unsigned short columns;
        std::size_t width;
    };
    const Case cases[] = {
        {"a wide terminal", 120, 119},
        {"a narrow terminal", 40, 39},
        {"a terminal that reports no size", 0, messageWidth},
    };
    for (const Case& c : cases) {
        // The same terminal is resized for each case, so the width has to be read anew at every
        // call. Zero columns must lead to the fallback width, not to 0 - 1.
        winsize size{};
        size.ws_col = c.columns;
        size.ws_row = c.columns == 0 ? 0 : 25;
        ASSERT_EQ(ioctl(pty.terminal(), TIOCSWINSZ, &size), 0);
        EXPECT_EQ(terminalMessageWidth(pty.terminal()), c.width) << c.what;
    }
    FilledPipe pipe("");
    EXPECT_EQ(terminalMessageWidth(pipe.readEnd()), messageWidth) << "a pipe";
}

}  // namespace
}  // namespace vantrel
