// SPDX-License-Identifier: GPL-3.0-or-later
// One month's sweep into its table file: the step that the dialogue's run,
// the run without dialogue and the benchmark share.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kov3/app/dialogue.hpp"
#include "kov3/console/console.hpp"
#include "kov3/model/month_events.hpp"
#include "kov3/sweep/flag_source.hpp"
#include "kov3/sweep/month_sweep.hpp"
#include "kov3/table/table_file.hpp"

namespace vantrel {

// Given a sweep started on the month (startSweep) and its table file, just
// opened. Draws the search header naming fileName on the console, writes the
// table's header, sweeps the month (runSweep), writes the footer and closes
// the file. Returns how the sweep ended; the table ends with its footer in
// every case, and when the sweep was cut short (a key or a stop) footer lines
// 6 and 7 say so (stoppedTableFooter). Throws TableFileError when a write
// fails.
// When mayTakeName is given and answers false once the footer is written, the
// table is not closed: it never takes its name, and the file's destruction
// leaves any earlier table of that name as it was.
SweepEnd sweepIntoTable(MonthSweep& sweep, FlagSource& flags, Console& console, TableFile& table,
                        const RequestedMonth& request, const std::string& fileName,
                        const std::function<bool()>& mayTakeName = nullptr);

// The month's events as the table has them, at their whole minutes, from a
// sweep without a table and without a screen (sweepMonthEvents on a quiet
// console); stopped is set when a stop signal ended the sweep early.
std::vector<SweptEvent> sweepMonthEvents(FlagSource& flags, int month, int year, bool& stopped);

}  // namespace vantrel
