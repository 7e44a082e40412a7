// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual screen keeps the terminal's semantics: overwriting cells,
// clipping at column 80, scrolling rows 1 to 24 only, row 25 fixed, and it
// plays back typed lines and key presses.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "kov3/test_support/virtual_console.hpp"

namespace vantrel {
namespace {

// Writes "row N" on each of rows 1 to 25 by cursor moves.
void labelEveryRow(VirtualConsole& console) {
    // Each row is reached with moveCursor, because ending a line on row 24 would scroll the labels
    // already written. The cursor is left on row 25, so callers place it themselves afterwards.
    for (int r = 1; r <= screenRows; ++r) {
        console.moveCursor(r, 1);
        console.write("row " + std::to_string(r));
    }
}

TEST(VirtualConsoleWriting, OverwritesCellsAndAdvancesCursor) {
    VirtualConsole console;
    // "abcdef" fills columns 10 to 15. "XY" then replaces "cd" in columns 12 and 13 and leaves the
    // cursor on column 14, with "ef" untouched to its right.
    console.moveCursor(3, 10);
    console.write("abcdef");
    console.moveCursor(3, 12);
    console.write("XY");
    EXPECT_EQ(console.row(3), "         abXYef");
    EXPECT_EQ(console.cursorRow(), 3);
    EXPECT_EQ(console.cursorColumn(), 14);
}

TEST(VirtualConsoleWriting, TextPastColumn80IsDropped) {
    VirtualConsole console;
    // Columns 75 to 80 take "012345" and the other four characters are lost. The cursor stays on
    // column 80 instead of wrapping, so the endLine below goes down one row, not two.
    console.moveCursor(5, 75);
    console.write("0123456789");
    EXPECT_EQ(console.row(5), std::string(74, ' ') + "012345");
    EXPECT_EQ(console.row(6), "");
    EXPECT_EQ(console.cursorColumn(), 80);
    console.endLine();
    EXPECT_EQ(console.cursorRow(), 6);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST(VirtualConsoleWriting, TabMovesWithinTheLineWithoutBlanking) {
    VirtualConsole console;
    console.write("abcdefghij");
    // Moving left to column 4 puts "Z" over "d". The next move, from column 5 to 20, passes over
    // "efghij", which must survive, and columns 11 to 19 read as blanks.
    console.tabToColumn(4);
    console.write("Z");
    console.tabToColumn(20);
    console.write("T");
    EXPECT_EQ(console.row(1), "abcZefghij         T");
    EXPECT_EQ(console.cursorRow(), 1);
}

TEST(VirtualConsoleWriting, ClearBlanksAllAndHomes) {
    VirtualConsole console;
    // Row 25 is labelled too, so the loop below shows that clearing also reaches the row that
    // scrolling leaves alone.
    labelEveryRow(console);
    console.clearScreen();
    for (int r = 1; r <= screenRows; ++r) {
        EXPECT_EQ(console.row(r), "") << "row " << r;
    }
    EXPECT_EQ(console.cursorRow(), 1);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST(VirtualConsoleWriting, PositionsOutsideTheScreenAreRefused) {
    struct Case {
        int row, column;
    };
    // In each pair one coordinate is out of range while the other is valid, so a refusal can come
    // from just that bound. Rows 0 and 26 and columns 0 and 81 lie one step outside the screen.
    const Case cases[] = {{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-3, 40}};
    VirtualConsole console;
    for (const Case& c : cases) {
        EXPECT_THROW(console.moveCursor(c.row, c.column), std::invalid_argument)
            << c.row << "," << c.column;
    }
    EXPECT_THROW(console.tabToColumn(81), std::invalid_argument);
}

// Where the cursor goes when a line ends, and whether the rows 1 to 24 moved.
TEST(VirtualConsoleScrolling, EndingALineMovesDownAndScrollsOnlyOnRow24) {
    struct Case {
        int fromRow;
        int expectedRow;
        bool scrolls;
    };
    const Case cases[] = {
        {1, 2, false},    // an ordinary row
        {23, 24, false},  // onto the last scrolling row, no scroll yet
        {24, 24, true},   // the last scrolling row scrolls rows 1 to 24
        {25, 25, false},  // row 25 never scrolls
    };
    for (const Case& c : cases) {
        // Every case needs a fresh console, since a scroll in one case would shift the labels that
        // the next one compares.
        VirtualConsole console;
        labelEveryRow(console);
        console.moveCursor(c.fromRow, 1);
        console.endLine();
        EXPECT_EQ(console.cursorRow(), c.expectedRow) << "from row " << c.fromRow;
        EXPECT_EQ(console.cursorColumn(), 1);
        // After a scroll each label stands one row higher: "row 2" on row 1, "row 24" on row 23,
        // and row 24 blank for the next line.
        EXPECT_EQ(console.row(1), c.scrolls ? "row 2" : "row 1") << "from row " << c.fromRow;
        EXPECT_EQ(console.row(23), c.scrolls ? "row 24" : "row 23");
        EXPECT_EQ(console.row(24), c.scrolls ? "" : "row 24");
        EXPECT_EQ(console.row(25), "row 25") << "row 25 is never moved";
    }
}

TEST(VirtualConsoleScrolling, LinesWrittenPastRow24KeepScrolling) {
    VirtualConsole console;
    for (int n = 1; n <= 30; ++n) {
        console.writeLine("line " + std::to_string(n));
    }
    // 30 lines through a 24-row area: lines 8 to 30 on rows 1 to 23, row 24 empty.
    EXPECT_EQ(console.row(1), "line 8");
    EXPECT_EQ(console.row(23), "line 30");
    EXPECT_EQ(console.row(24), "");
    EXPECT_EQ(console.cursorRow(), 24);
}

TEST(VirtualConsoleInput, TypedLinesAreEchoedAndEndWithNothing) {
    // The last typed line has no line end, yet it must be returned like the others; the read after
    // it gives nullopt.
    VirtualConsole console("3\n1998\nlast");
    console.write("Month (1-12) : ");
    EXPECT_EQ(console.readLine(), "3");
    console.write("Year : ");
    EXPECT_EQ(console.readLine(), "1998");
    EXPECT_EQ(console.readLine(), "last");
    EXPECT_EQ(console.readLine(), std::nullopt);
    // Neither prompt ends its line. The echo of the typed answer does, which is why the second
    // prompt starts on row 2.
    EXPECT_EQ(console.row(1), "Month (1-12) : 3");
    EXPECT_EQ(console.row(2), "Year : 1998");
    // The third read had no prompt, so its echo stands alone as "last". The fourth read, which
    // found no input, adds nothing.
    EXPECT_EQ(console.transcript(), "Month (1-12) : 3\nYear : 1998\nlast\n");
}

TEST(VirtualConsoleInput, AStopEndsReading) {
    VirtualConsole console("3\n1998\n");
    // Two typed lines are still waiting here, so the nullopt below comes from the stop and not
    // from the end of input.
    console.requestStop();
    EXPECT_TRUE(console.stopRequested());
    EXPECT_EQ(console.readLine(), std::nullopt);
}

TEST(VirtualConsoleInput, KeyFoundAtItsPollStaysUntilTaken) {
    VirtualConsole console;
    // Polls count from 1: the first two find nothing and the third finds the key. The fourth still
    // finds it, because asking does not remove it; takeKey does.
    console.pressKeyAtPoll(3);
    EXPECT_FALSE(console.keyWaiting());
    EXPECT_FALSE(console.keyWaiting());
    EXPECT_TRUE(console.keyWaiting());
    EXPECT_TRUE(console.keyWaiting());
    console.takeKey();
    EXPECT_FALSE(console.keyWaiting());
    // Polls that found a key are counted along with those that did not: two before the key, two
    // with it, one after it was taken.
    EXPECT_EQ(console.keyPolls(), 5);
    EXPECT_EQ(console.keysTaken(), 1);
}

TEST(VirtualConsoleInput, StopAtPollIsSeenAfterThatPoll) {
    VirtualConsole console;
    console.requestStopAtPoll(2);
    // The polls are made here for their count alone, and their results do not matter. The stop
    // takes effect during the second one, so code that polls in a loop has to look at
    // stopRequested after the poll.
    console.keyWaiting();
    EXPECT_FALSE(console.stopRequested());
    console.keyWaiting();
    EXPECT_TRUE(console.stopRequested());
}

}  // namespace
}  // namespace vantrel
