// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/sweep/month_sweep.hpp"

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

void stepClock(MonthSweep& sweep) {
    sweep.previousFlags = sweep.currentFlags;
    sweep.previousDay = sweep.clock.day;
    sweep.clock.minute += sweepStep;
    // The clock stands normalised, so only a full hour has anything to carry.
    if (sweep.clock.minute >= minutesPerHour) {
        normaliseClock(sweep.clock);
    }
}

// The minutes whose flags the source knows to be the last ones it gave: the
// pass counts them off without asking, and without working out their
// instants, and hands the count to the source before it asks again and when
// it ends, however it ends, so that the source stands as if every minute had
// been asked for.
class UnchangedMinutes {
  public:
    explicit UnchangedMinutes(FlagSource& flags) : flags_(flags) {}
    ~UnchangedMinutes() { handOver(); }
    UnchangedMinutes(const UnchangedMinutes&) = delete;
    UnchangedMinutes& operator=(const UnchangedMinutes&) = delete;

    // The flags at the clock's minute into sweep.currentFlags; false when
    // they are known to be the previous minute's (which stepClock left there).
    bool take(MonthSweep& sweep) {
        if (ahead_ > 0) {
            ahead_ -= 1;
            taken_ += 1;
            return false;
        }
        handOver();
        flags_.computeFlags(clockToDate(sweep.clock), sweep.currentFlags);
        ahead_ = flags_.unchangedAhead();
        return true;
    }

  private:
    void handOver() {
        if (taken_ > 0) {
            flags_.takeUnchanged(taken_);
            taken_ = 0;
        }
    }

    FlagSource& flags_;
    long ahead_ = 0;  // minutes after the last asked for known unchanged
    long taken_ = 0;  // of those, counted off and not yet handed over
};

}  // namespace

void startSweep(MonthSweep& sweep, FlagSource& flags, int month, int year) {
    sweep = MonthSweep{};
    sweep.requestedMonth = month;
    sweep.clock = SweepClock{year, month, 1, 0, 0};
    normaliseClock(sweep.clock);
    flags.computeFlags(clockToDate(sweep.clock), sweep.previousFlags);
    sweep.previousDay = 1;
}

// The minute-by-minute pass, writing to the table when there is one.
static SweepEnd sweepMinutes(MonthSweep& sweep, FlagSource& flags, Console& console,
                             TableFile* table) {
    // The pass's first minute is always asked for: the pass may follow
    // another use of the source.
    UnchangedMinutes minutes(flags);
    for (;;) {
        if (!console.plain()) {
            scrollProgress(sweep, console);
            showTime(sweep, console);
        }
        const bool asked = minutes.take(sweep);
        if (sweep.clock.day != sweep.previousDay) {
            writeNewDay(sweep, console, table);
        }
        if (asked && !sameSweepFlags(sweep.previousFlags, sweep.currentFlags)) {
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
