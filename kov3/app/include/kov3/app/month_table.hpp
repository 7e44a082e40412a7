// One month's sweep into its table file: the step that the dialogue's run,
// the run without dialogue and the benchmark share.
#pragma once

#include <string>

#include "kov3/app/dialogue.hpp"
#include "kov3/console/console.hpp"
#include "kov3/sweep/flag_source.hpp"
#include "kov3/sweep/month_sweep.hpp"
#include "kov3/table/table_file.hpp"

namespace vantrel {

// Given a sweep started on the month (startSweep) and its table file, just
// opened. Draws the search header naming fileName on the console, writes the
// table's header, sweeps the month (runSweep), writes the footer and closes
// the file. Returns how the sweep ended; the table is complete with its
// footer in every case. Throws TableFileError when a write fails.
SweepEnd sweepIntoTable(MonthSweep& sweep, FlagSource& flags, Console& console, TableFile& table,
                        const RequestedMonth& request, const std::string& fileName);

}  // namespace vantrel
