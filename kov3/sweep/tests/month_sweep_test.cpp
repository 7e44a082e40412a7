// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/sweep/month_sweep.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kov3/app/program_screens.hpp"
#include "kov3/table/table_lines.hpp"
#include "kov3/test_support/scratch_directory.hpp"
#include "kov3/test_support/scripted_flags.hpp"
#include "kov3/test_support/test_files.hpp"
#include "kov3/test_support/virtual_console.hpp"

namespace vantrel {
namespace {

using testing::allClear;
using testing::crlfLines;
using testing::FlagChange;
using testing::inTransit;
using testing::readFile;
using testing::ScriptedFlags;

// Runs month sweeps against scripted satellite flags and a virtual console, then checks the table
// file, the screen rows, the clock and the number of flag evaluations and key polls. A FlagChange
// sets one satellite's flags from a given day, hour and minute on. startSweep takes the starting
// state and has to come first; runSweep then steps through the minutes and sends its lines to both
// console and table. The table can be read under its name only after close().
constexpr SatelliteFlags transitAndShadow{.transit = true, .shadow = true};
constexpr std::size_t headerLineCount = 26;

// Minute 1: all four transits begin; minute 2: all four shadows follow;
// minute 3: satellite I leaves the disk with its shadow.
const std::vector<FlagChange> busyFirstMinutes = {
    {1, 0, 1, 1, inTransit},        {1, 0, 1, 2, inTransit},        {1, 0, 1, 3, inTransit},
    {1, 0, 1, 4, inTransit},        {1, 0, 2, 1, transitAndShadow}, {1, 0, 2, 2, transitAndShadow},
    {1, 0, 2, 3, transitAndShadow}, {1, 0, 2, 4, transitAndShadow}, {1, 0, 3, 1, allClear},
};

// Screen rows 1 to 14; the last is the first day's line, so the first event lands on row 15.
const std::vector<std::string> march1998HeaderRows = {
    "The output will be written to Mar1998.KOV.       Press any key to exit.",
    "",
    "+---------------------------------------------------------------+",
    "|   SATELLITE                EVENT                 TYPE         |",
    "+---------------------------------------------------------------+",
    "|  I  -> Io               Tr -> Transit         D -> Disappear  |",
    "| II  -> Europa           Sh -> Shadow          R -> Reappear   |",
    "| III -> Ganymede         Ec -> Eclipse         I -> Ingress    |",
    "| IV  -> Callisto         Oc -> Occult          E -> Egress     |",
    "+---------------------------------------------------------------+",
    "",
    "Looking for Galilean satellite events for Mar 1998...",
    "",
    "Mar.  1",
};

// Events run by minute, then by satellite, then by kind: at 0:3 the end of satellite I's transit
// comes ahead of the end of its shadow.
const std::vector<std::string> busyEventLines = {
    "          0: 1   I.Tr.I.", "          0: 1  II.Tr.I.", "          0: 1 III.Tr.I.",
    "          0: 1  IV.Tr.I.", "          0: 2   I.Sh.I.", "          0: 2  II.Sh.I.",
    "          0: 2 III.Sh.I.", "          0: 2  IV.Sh.I.", "          0: 3   I.Tr.E.",
    "          0: 3   I.Sh.E.",
};

// A sweep of March 1998 with its header on the virtual screen and in a table
// file, ended by a key at the given poll.
struct ScreenSweep {
    ScratchDirectory directory;
    // This initialiser calls directory.prefix(), so directory has to stay declared above it.
    std::string path = directory.prefix() + "Mar1998.KOV";
    VirtualConsole console;
    SweepEnd end{};

    // keyPoll counts from 1, and the sweep polls once after a minute's pass, so poll n follows the
    // pass of minute n - 1: poll 3 comes after 00:02.
    ScreenSweep(const std::vector<FlagChange>& changes, int keyPoll) {
        ScriptedFlags flags(changes);
        MonthSweep sweep;
        startSweep(sweep, flags, 3, 1998);
        console.pressKeyAtPoll(keyPoll);
        TableFile table(path);
        drawSearchHeader(console, "Mar1998.KOV", 3, 1998);
        table.writeTableHeader(3, 1998, 1);
        end = runSweep(sweep, flags, console, table);
        table.close();
    }

    // Relies on the constructor having closed the table, since no file stands at path before that.
    std::vector<std::string> body() const {
        std::vector<std::string> lines = crlfLines(readFile(path));
        return {lines.begin() + headerLineCount, lines.end()};
    }
};

TEST(MonthSweep, ProgressStartsBelowTheHeaderOneRowPerEvent) {
    const ScreenSweep run(busyFirstMinutes, 3);  // the key is seen after 00:02
    EXPECT_EQ(run.end, SweepEnd::KeyPressed);
    for (int r = 1; r <= 14; ++r) {
        EXPECT_EQ(run.console.row(r), march1998HeaderRows[r - 1]) << "row " << r;
    }
    // Four events at 00:01 and four at 00:02 fill rows 15 to 22, which leaves the cursor on row
    // 23.
    for (int r = 15; r <= 22; ++r) {
        EXPECT_EQ(run.console.row(r), busyEventLines[r - 15]) << "row " << r;
    }
    EXPECT_EQ(run.console.row(23), "");
    EXPECT_EQ(run.console.cursorRow(), 23);
    const std::vector<std::string> events(busyEventLines.begin(), busyEventLines.begin() + 8);
    EXPECT_EQ(run.body(), events);
}

TEST(MonthSweep, RowsPastTwentyThreeScrollAndTheTimeStaysOnRowTwentyThree) {
    // 00:03 writes two events on rows 23 and 24 (one scroll); the pass of
    // 00:04 scrolls once more and shows its time on row 23.
    const ScreenSweep run(busyFirstMinutes, 5);
    // The two scrolls push header rows 1 and 2 off the top, so row r shows what was row r + 2,
    // found at index r + 1.
    for (int r = 1; r <= 12; ++r) {
        EXPECT_EQ(run.console.row(r), march1998HeaderRows[r + 1]) << "row " << r;
    }
    for (int r = 13; r <= 22; ++r) {
        EXPECT_EQ(run.console.row(r), busyEventLines[r - 13]) << "row " << r;
    }
    EXPECT_EQ(run.console.row(23), "          0: 4");
    EXPECT_EQ(run.console.row(24), "");
    EXPECT_EQ(run.console.row(25), "");
    EXPECT_EQ(run.console.cursorRow(), 23);
    EXPECT_EQ(run.console.cursorColumn(), 1);
    EXPECT_EQ(run.body(), busyEventLines);
}

TEST(MonthSweep, WholeMonthHasEveryDayAndEndsAtTheMonthsLastMinute) {
    struct Case {
        int month;
        int year;
        int days;
        SweepClock endClock;  // where the clock stands after the sweep
    };
    // February 1900 counts 29 days in this calendar, and the December case also carries the year.
    const Case cases[] = {
        {2, 1900, 29, {1900, 3, 1, 0, 0}},
        {2, 1998, 28, {1998, 3, 1, 0, 0}},
        {4, 1998, 30, {1998, 5, 1, 0, 0}},
        {12, 1998, 31, {1999, 1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        // Satellite I is in transit from the first instant (no event then);
        // satellite II begins one on the last minute of the month.
        ScriptedFlags flags({{1, 0, 0, 1, inTransit}, {c.days, 23, 59, 2, inTransit}});
        VirtualConsole console;
        console.setPlain(true);
        ScratchDirectory directory;
        const std::string path = directory.prefix() + "table.KOV";
        MonthSweep sweep;
        startSweep(sweep, flags, c.month, c.year);
        SweepEnd end{};
        {
            TableFile table(path);
            end = runSweep(sweep, flags, console, table);
            table.close();
        }
        EXPECT_EQ(end, SweepEnd::MonthDone) << c.month << "/" << c.year;
        std::string expected;
        // No header is written here, and day 1's line belongs to the header, so the expected text
        // opens with day 2.
        for (int day = 2; day <= c.days; ++day) {
            expected += dayLine(c.month, day) + "\r\n";
        }
        expected += "         23:59  II.Tr.I.\r\n";
        EXPECT_EQ(readFile(path), expected) << c.month << "/" << c.year;
        std::string logged = expected;
        // The console's transcript ends its lines with LF alone, the file with CR LF.
        std::erase(logged, '\r');
        EXPECT_EQ(console.transcript(), logged) << "plain mode shows no time display";
        // startSweep evaluates the flags once, and the sweep once for each minute, 00:00 of day 1
        // included: 28 days give 40320 + 1.
        EXPECT_EQ(flags.calls(), c.days * 1440 + 1);
        EXPECT_EQ(console.keyPolls(), c.days * 1440 - 1) << "no poll after the last minute";
        // The clock has already moved on to the first minute of the next month.
        EXPECT_EQ(sweep.clock.year, c.endClock.year);
        EXPECT_EQ(sweep.clock.month, c.endClock.month);
        EXPECT_EQ(sweep.clock.day, c.endClock.day);
        EXPECT_EQ(sweep.clock.hour, 0);
        EXPECT_EQ(sweep.clock.minute, 0);
    }
}

TEST(MonthSweep, AKeyOrAStopEndsTheSweepAfterTheCurrentMinute) {
    struct Case {
        bool stop;  // a stop signal instead of a key
        SweepEnd end;
        int keysTaken;
    };
    const Case cases[] = {{false, SweepEnd::KeyPressed, 1}, {true, SweepEnd::Stopped, 0}};
    for (const Case& c : cases) {
        ScriptedFlags flags(busyFirstMinutes);
        VirtualConsole console;
        if (c.stop) {
            console.requestStopAtPoll(3);
        } else {
            console.pressKeyAtPoll(3);
        }
        ScratchDirectory directory;
        // Never closed, so its destructor drops the temporary file; being declared after
        // directory, it is destroyed before it.
        TableFile table(directory.prefix() + "table.KOV");
        MonthSweep sweep;
        startSweep(sweep, flags, 3, 1998);
        EXPECT_EQ(runSweep(sweep, flags, console, table), c.end);
        EXPECT_EQ(console.keysTaken(), c.keysTaken);
        EXPECT_EQ(console.keyPolls(), 3);
        EXPECT_EQ(flags.calls(), 1 + 3) << "start and the passes of 00:00, 00:01, 00:02";
        // The clock stands on the next minute, 00:03, whose flags were not asked for.
        EXPECT_EQ(sweep.clock.minute, 3);
    }
}

}  // namespace
}  // namespace vantrel
