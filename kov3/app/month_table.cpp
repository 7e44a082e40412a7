// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/month_table.hpp"

#include "kov3/app/program_screens.hpp"
#include "kov3/app/quiet_console.hpp"
#include "kov3/table/stopped_footer.hpp"

namespace vantrel {

// Writes one month's table in a fixed order: the search header on the console, the table's header,
// the swept events, then the footer. The sweep's result decides which footer is written and is
// passed back to the caller. The table is closed last, and only if mayTakeName is empty or returns
// true when asked after the footer.
SweepEnd sweepIntoTable(MonthSweep& sweep, FlagSource& flags, Console& console, TableFile& table,
                        const RequestedMonth& request, const std::string& fileName,
                        const std::function<bool()>& mayTakeName) {
    drawSearchHeader(console, fileName, request.month, request.year);
    table.writeTableHeader(request.month, request.year, 1);
    const SweepEnd end = runSweep(sweep, flags, console, table);
    // A sweep that ended early leaves its last minute in sweep.lastMinute; the footer must take it
    // before writeTableFooter runs.
    if (end != SweepEnd::MonthDone) {
        const SweepClock& last = sweep.lastMinute;
        table.setFooter(
            stoppedTableFooter(table.footer(), last.month, last.day, last.hour, last.minute));
    }
    table.writeTableFooter();
    if (!mayTakeName || mayTakeName()) {
        table.close();
    }
    return end;
}

std::vector<SweptEvent> sweepMonthEvents(FlagSource& flags, int month, int year, bool& stopped) {
    QuietConsole console;
    return sweepMonthEvents(flags, month, year, console, stopped);
}

}  // namespace vantrel
