// SPDX-License-Identifier: GPL-3.0-or-later
// The month sweep: every whole minute of UT of the requested month, from 00:00
// of day 1 to 23:59 of the last day, with its progress display on the console
// and its day and event lines in the table file.
#pragma once

#include <vector>

#include "ephem/shared_types.hpp"
#include "kov3/sweep/flag_source.hpp"
#include "kov3/sweep/sweep_clock.hpp"
#include "kov3/table/table_file.hpp"

namespace vantrel {

// The console of the progress display (kov3/console/console.hpp); the sweep
// sees only a reference to it, so its users need not see the console.
class Console;

// The console row where the progress display begins, and the last row it
// writes on before the console scrolls.
inline constexpr int firstProgressRow = 15;
inline constexpr int lastProgressRow = 23;

// How a sweep ended.
enum class SweepEnd {
    MonthDone,   // the clock passed into the next month
    KeyPressed,  // a key was taken from the keyboard
    Stopped,     // a stop was asked for from outside
};

// An event as the sweep found it: the minute of UT at which the new state
// holds, the satellite (1 to 4) and the kind.
struct SweptEvent {
    int day;
    int hour;
    int minute;
    int satellite;
    EventKind kind;
};

// The sweep's state for the run, owned by the caller.
struct MonthSweep {
    SweepClock clock;
    SweepClock lastMinute;  // the last minute whose states were taken
    int requestedMonth = 1;
    int previousDay = 1;
    SweepFlags previousFlags{};
    SweepFlags currentFlags{};
    int progressRow = firstProgressRow;
    int eventsFound = 0;  // event lines written to the table
    // When set, every event is appended here too, in table order.
    std::vector<SweptEvent>* eventLog = nullptr;
};

// Sets the clock to 00:00 UT of day 1 of the month and year, and takes the
// flags at that instant as the previous flags, so that no event is
// reported at the first instant.
void startSweep(MonthSweep& sweep, FlagSource& flags, int month, int year);

// Handles one minute after the other until the clock leaves the requested
// month, a key is pressed (the key is taken) or a stop is asked for. Each new
// day gets a day line and each event an event line, on the console and then
// in the table file, whose header must already be written. The time display
// is written on a terminal only, not in plain mode. Leaves clock and flags as
// they are at the end. Throws TableFileError when a write fails.
SweepEnd runSweep(MonthSweep& sweep, FlagSource& flags, Console& console, TableFile& table);

// The same sweep with no table file: the events go to the console and to
// the sweep's event log only.
SweepEnd runSweepWithoutTable(MonthSweep& sweep, FlagSource& flags, Console& console);

}  // namespace vantrel
