// SPDX-License-Identifier: GPL-3.0-or-later
// A catalogue's month recorded while it is computed and played back into its
// table: the played sweep passes the minutes between recorded changes without
// asking for each, and still ends where the recorded sweep ended.
#include "kov3/app/recorded_sweep.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "kov3/test_support/scripted_flags.hpp"
#include "kov3/test_support/virtual_console.hpp"

namespace vantrel {
namespace {

using testing::allClear;
using testing::FlagChange;
using testing::inTransit;
using testing::ScriptedFlags;
using testing::shadowOnDisk;

// Changes at 00:05 of day 1 and at 12:00 and 12:01 of day 2, so that a stop
// can fall on a change, just after one, inside a quiet run or at its end.
const std::vector<FlagChange> changes = {
    {1, 0, 5, 1, inTransit},
    {2, 12, 0, 2, shadowOnDisk},
    {2, 12, 1, 1, allClear},
};

// How a sweep of March 2024 ended.
struct Ending {
    SweepEnd end;
    SweepClock lastMinute;
    std::vector<SweptEvent> events;
};

bool sameEnding(const Ending& a, const Ending& b) {
    const auto sameClock = [](const SweepClock& x, const SweepClock& y) {
        return x.year == y.year && x.month == y.month && x.day == y.day && x.hour == y.hour &&
               x.minute == y.minute;
    };
    if (a.end != b.end || !sameClock(a.lastMinute, b.lastMinute) ||
        a.events.size() != b.events.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.events.size(); ++i) {
        const SweptEvent& x = a.events[i];
        const SweptEvent& y = b.events[i];
        if (x.day != y.day || x.hour != y.hour || x.minute != y.minute ||
            x.satellite != y.satellite || x.kind != y.kind) {
            return false;
        }
    }
    return true;
}

Ending sweepWith(FlagSource& flags, Console& console) {
    Ending ending{};
    MonthSweep sweep;
    startSweep(sweep, flags, 3, 2024);
    sweep.eventLog = &ending.events;
    ending.end = runSweepWithoutTable(sweep, flags, console);
    ending.lastMinute = sweep.lastMinute;
    return ending;
}

// Stops at the poll of the first minute, of the minutes around the changes,
// inside the quiet runs and at their ends; none (0): the whole month.
TEST(RecordedSweep, PlaybackEndsWhereTheRecordedSweepEnded) {
    for (const int stopPoll : {1, 2, 5, 6, 7, 1000, 2160, 2161, 2162, 2163, 40000, 0}) {
        ScriptedFlags direct(changes);
        VirtualConsole directConsole;
        directConsole.setPlain(true);
        if (stopPoll > 0) {
            directConsole.requestStopAtPoll(stopPoll);
        }
        const Ending expected = sweepWith(direct, directConsole);
        ASSERT_EQ(expected.end, stopPoll > 0 ? SweepEnd::Stopped : SweepEnd::MonthDone);

        ScriptedFlags recorded(changes);
        VirtualConsole recordingConsole;
        recordingConsole.setPlain(true);
        if (stopPoll > 0) {
            recordingConsole.requestStopAtPoll(stopPoll);
        }
        const RecordedSweep recording(recorded, recordingConsole, 3, 2024);
        SweepPlayback playback(recording);
        EXPECT_TRUE(sameEnding(sweepWith(playback, playback), expected))
            << "stop at poll " << stopPoll;
    }
}

}  // namespace
}  // namespace vantrel
