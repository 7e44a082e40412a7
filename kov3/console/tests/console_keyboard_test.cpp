// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard on a pseudo-terminal: the test types into its master side.
#include <gtest/gtest.h>

#include <termios.h>
#include <unistd.h>
#include <string>

#include "console_test_terminal.hpp"
#include "kov3/console/console_keyboard.hpp"
#include "kov3/console/stop_signals.hpp"

namespace vantrel {
namespace {

// Types into a pseudo-terminal and checks what TerminalKeyboard makes of it: whole keys in key
// mode, lines in line mode, and the terminal's flag words, compared by sameModes(), the same after
// the keyboard is gone as before. The mode follows the calls made, so the order of polling, typing
// and reading is part of what is tested.
bool sameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           a.c_cflag == b.c_cflag;
}

TEST(TerminalKeyboard, EachKeyIsTakenWithItsWholeSequence) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.isOpen());
    TerminalKeyboard keyboard(pty.terminal());
    // This first poll also switches to key mode, which has to happen before the typing: in line
    // mode Ctrl-C would raise a signal and the keys would be held back until Enter.
    EXPECT_FALSE(keyboard.keyWaiting());
    // Up arrow, F5, Ctrl-C (a key, not a signal, while polling), an e acute,
    // a lone ESC, then a plain key.
    pty.type("\x1b[A\x1b[15~\x03\xc3\xa9");
    const char* expected[] = {"\x1b[A", "\x1b[15~", "\x03", "\xc3\xa9"};
    for (const char* key : expected) {
        ASSERT_TRUE(keyboard.keyWaiting());
        EXPECT_EQ(keyboard.takeKey(), key);
    }
    EXPECT_FALSE(keyboard.keyWaiting());
    EXPECT_FALSE(stopSignalReceived());
    pty.type("\x1b");
    // ESC is taken before "q" is typed; with both waiting they would make one key, ESC and a byte.
    EXPECT_EQ(keyboard.takeKey(), "\x1b");
    pty.type("q");
    EXPECT_EQ(keyboard.takeKey(), "q");
}

TEST(TerminalKeyboard, KeysNotTakenStayForTheNextLine) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.isOpen());
    TerminalKeyboard keyboard(pty.terminal());
    pty.type("x");
    ASSERT_TRUE(keyboard.keyWaiting());
    EXPECT_EQ(keyboard.takeKey(), "x");
    pty.type("y");  // typed after the last poll
    pty.type("\n");
    // Passes only if the switch back to line mode keeps unread input.
    EXPECT_EQ(keyboard.readLine(), "y");
}

TEST(TerminalKeyboard, ModesAreSwitchedForPollingAndPutBackAtTheEnd) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.isOpen());
    const termios before = pty.modes();
    {
        TerminalKeyboard keyboard(pty.terminal());
        keyboard.keyWaiting();
        const termios polling = pty.modes();
        EXPECT_EQ(polling.c_lflag & (ICANON | ECHO | ISIG), 0u);
        pty.type("12\n");
        EXPECT_EQ(keyboard.readLine(), "12");
        const termios reading = pty.modes();
        EXPECT_EQ(reading.c_lflag & (ICANON | ECHO | ISIG),
                  static_cast<tcflag_t>(ICANON | ECHO | ISIG));
        // Leaves the terminal in key mode, so that the destructor has a change to undo.
        keyboard.keyWaiting();
    }
    EXPECT_TRUE(sameModes(pty.modes(), before));
}

TEST(TerminalKeyboard, ADescriptorThatIsNotATerminalIsRefused) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    try {
        // The read end of a pipe is an open descriptor without terminal modes, so the constructor
        // has to throw.
        TerminalKeyboard keyboard(ends[0]);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("descriptor " + std::to_string(ends[0])),
                  std::string::npos)
            << error.what();
    }
    close(ends[0]);
    close(ends[1]);
}

}  // namespace
}  // namespace vantrel
