// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/sweep/month_sweep.hpp"

#include <cstring>

#include "ephem/time_units.hpp"
#include "kov3/console/console.hpp"
#include "kov3/table/table_lines.hpp"
#include "kov3/table/template_render.hpp"

namespace vantrel {
namespace {

constexpr int sweepStep = 1;  // minutes

// Once the rows have passed the last progress row, scroll by one line and
// write on that row again.
void scrollProgress(MonthSweep& sweep, Console& console) {
    if (sweep.progressRow > lastProgressRow) {
        sweep.progressRow = lastProgressRow;
        console.endLine();
    }
}

// The time of the instant at the progress row, overwritten by whatever the
// pass writes next.
void showTime(const MonthSweep& sweep, Console& console) {
    console.moveCursor(sweep.progressRow, 1);
    console.writeLine(renderTemplate(timeDisplayTemplate, {sweep.clock.hour, sweep.clock.minute}));
    console.moveCursor(sweep.progressRow, 1);
}

void writeNewDay(MonthSweep& sweep, Console& console, TableFile* table) {
    const SweepClock& clock = sweep.clock;
    if (console.plain()) {
        console.writeLine(dayLine(clock.month, clock.day));
    } else {
        console.writeLine(
            renderTemplate(sweepDayLineTemplate, {monthAbbreviation(clock.month), ".", clock.day}));
    }
    sweep.progressRow += 1;
    if (table != nullptr) {
        table->writeDayLine(clock.month, clock.day);
    }
}

void writeSatelliteEvents(MonthSweep& sweep, int satellite, Console& console, TableFile* table) {
    // Unchanged states hold no event: most minutes end here.
    if (sweep.previousFlags[satellite - 1] == sweep.currentFlags[satellite - 1]) {
        return;
    }
    const SweepClock& clock = sweep.clock;
    const std::vector<EventKind> events =
        detectEvents(sweep.previousFlags[satellite - 1], sweep.currentFlags[satellite - 1]);
    for (const EventKind kind : events) {
        console.writeLine(eventLine(clock.hour, clock.minute, satellite, kind));
        sweep.progressRow += 1;
    }
    for (const EventKind kind : events) {
        if (table != nullptr) {
            table->writeEventLine(clock.hour, clock.minute, satellite, kind);
        }
        if (sweep.eventLog != nullptr) {
            sweep.eventLog->push_back({clock.day, clock.hour, clock.minute, satellite, kind});
        }
    }
    sweep.eventsFound += static_cast<int>(events.size());
}

// True when no satellite's flags differ: the flags are four bools each, held
// without padding, so their bytes are equal exactly when the flags are.
bool sameFlags(const SweepFlags& a, const SweepFlags& b) {
    static_assert(sizeof(SweepFlags) == satelliteCount * 4 * sizeof(bool));
    return std::memcmp(a.data(), b.data(), sizeof(SweepFlags)) == 0;
}

void stepClock(MonthSweep& sweep) {
    sweep.previousFlags = sweep.currentFlags;
    sweep.previousDay = sweep.clock.day;
    sweep.clock.minute += sweepStep;
    // The clock stands normalised, so only a full hour has anything to carry.
    if (sweep.clock.minute >= minutesPerHour) {
        normaliseClock(sweep.clock);
    }
    sweep.instant = clockToDate(sweep.clock);
}

}  // namespace

void startSweep(MonthSweep& sweep, FlagSource& flags, int month, int year) {
    sweep = MonthSweep{};
    sweep.requestedMonth = month;
    sweep.clock = SweepClock{year, month, 1, 0, 0};
    normaliseClock(sweep.clock);
    sweep.instant = clockToDate(sweep.clock);
    flags.computeFlags(sweep.instant, sweep.previousFlags);
    sweep.previousDay = 1;
}

// The minute-by-minute pass, writing to the table when there is one.
static SweepEnd sweepMinutes(MonthSweep& sweep, FlagSource& flags, Console& console,
                             TableFile* table) {
    for (;;) {
        if (!console.plain()) {
            scrollProgress(sweep, console);
            showTime(sweep, console);
        }
        flags.computeFlags(sweep.instant, sweep.currentFlags);
        if (sweep.clock.day != sweep.previousDay) {
            writeNewDay(sweep, console, table);
        }
        if (!sameFlags(sweep.previousFlags, sweep.currentFlags)) {
            for (int satellite = 1; satellite <= satelliteCount; ++satellite) {
                writeSatelliteEvents(sweep, satellite, console, table);
            }
        }
        sweep.lastMinute = sweep.clock;
        stepClock(sweep);
        if (sweep.clock.month != sweep.requestedMonth) {
            return SweepEnd::MonthDone;
        }
        if (console.keyWaiting()) {
            console.takeKey();
            return SweepEnd::KeyPressed;
        }
        if (console.stopRequested()) {
            return SweepEnd::Stopped;
        }
    }
}

SweepEnd runSweep(MonthSweep& sweep, FlagSource& flags, Console& console, TableFile& table) {
    return sweepMinutes(sweep, flags, console, &table);
}

SweepEnd runSweepWithoutTable(MonthSweep& sweep, FlagSource& flags, Console& console) {
    return sweepMinutes(sweep, flags, console, nullptr);
}

}  // namespace vantrel
