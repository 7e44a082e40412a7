// SPDX-License-Identifier: GPL-3.0-or-later
// Reading typed lines from a descriptor and recognising the bytes of one key.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "console_test_pipes.hpp"
#include "kov3/console/console_input.hpp"
#include "kov3/console/stop_signals.hpp"

namespace vantrel {
namespace {

// Feeds readInputLine() from filled pipes, and gives keyComplete() and keyContinues() tables of
// byte strings with the expected verdicts. The pipes show that a read takes one line and leaves
// the rest, that an empty line differs from the end of input, and that a recorded stop signal
// holds reading back without losing the line. The stop signal is process-wide state, so the test
// that raises one clears it again.
TEST(ConsoleInputLines, LinesComeOneByOneThenNothing) {
    FilledPipe input("3\r\n1998\n\nlast");
    const std::vector<std::optional<std::string>> expected = {"3", "1998", "", "last",
                                                              std::nullopt};
    for (const auto& line : expected) {
        EXPECT_EQ(readInputLine(input.readEnd()), line);
    }
}

TEST(ConsoleInputLines, AStopSignalEndsReading) {
    // Has to come before raise(): without the handler SIGTERM's default action would end the test
    // process.
    installStopSignals();
    FilledPipe input("3\n");
    raise(SIGTERM);
    EXPECT_TRUE(stopSignalReceived());
    EXPECT_EQ(stopExitStatus(), 128 + SIGTERM);
    EXPECT_EQ(readInputLine(input.readEnd()), std::nullopt);
    clearStopSignal();
    EXPECT_EQ(readInputLine(input.readEnd()), "3") << "the line stays in the input";
}

// The bytes a terminal sends for one key, and whether they make a whole key.
TEST(ConsoleInputKeys, SequencesAreWholeOnlyWithTheirLastByte) {
    struct Case {
        const char* bytes;
        bool complete;
        const char* what;
    };
    // '[' (0x5b) lies in the final-byte range itself, yet right after ESC it opens a sequence, so
    // those two bytes are incomplete. In the UTF-8 rows the lead byte sets the length: 0xe2 asks
    // for three bytes, so 0xe2 0x82 is one short.
    const Case cases[] = {
        {"a", true, "a plain key"},
        {"\x03", true, "Ctrl-C"},
        {"\x1b", false, "ESC alone, ended by the timeout"},
        {"\x1b[", false, "CSI without its final byte"},
        {"\x1b[A", true, "up arrow"},
        {"\x1b[15", false, "F5 without its final byte"},
        {"\x1b[15~", true, "F5"},
        {"\x1b[1;5C", true, "Ctrl-right"},
        {"\x1bO", false, "SS3 without its letter"},
        {"\x1bOP", true, "F1"},
        {"\x1bx", true, "Alt-x"},
        {"\xc3", false, "two-byte UTF-8 lead"},
        {"\xc3\xa9", true, "e acute"},
        {"\xe2\x82", false, "three-byte UTF-8, one short"},
        {"\xe2\x82\xac", true, "euro sign"},
        {"\xf0\x9f\x98\x80", true, "four-byte UTF-8"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyComplete(c.bytes), c.complete) << c.what;
    }
}

TEST(ConsoleInputKeys, OnlyFittingBytesContinueAKey) {
    struct Case {
        const char* bytes;
        char next;
        bool continues;
        const char* what;
    };
    // 'a' (0x61) is outside the continuation range 0x80 to 0xbf, so after the lone 0xc3 it starts
    // a key of its own.
    const Case cases[] = {
        {"\x1b", '[', true, "CSI introducer"},
        {"\x1b[", '1', true, "CSI parameter"},
        {"\x1b[1", ';', true, "CSI separator"},
        {"\x1b[", '\x1b', false, "a new ESC is the next key"},
        {"\xc3", '\xa9', true, "UTF-8 continuation"},
        {"\xc3", 'a', false, "a plain key after a broken lead byte"},
        {"a", 'b', false, "a whole key takes nothing more"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyContinues(c.bytes, c.next), c.continues) << c.what;
    }
}

}  // namespace
}  // namespace vantrel
