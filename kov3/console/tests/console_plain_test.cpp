// The plain console writes the screen's lines as a log: no control sequences,
// no trailing blanks, cursor moves only separating lines, answers echoed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console_test_pipes.hpp"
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

}  // namespace
}  // namespace vantrel
