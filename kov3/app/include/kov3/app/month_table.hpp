// A month's table from a started sweep: the search header on the console, the
// table's header, the sweep, the footer and the close.
#pragma once

#include "kov3/console/console.hpp"
#include "kov3/sweep/flag_source.hpp"
#include "kov3/sweep/month_sweep.hpp"
#include "kov3/table/table_file.hpp"

namespace vantrel {

// Given a sweep started on the month (1 to 12) of the year by startSweep, the
// source of its flags, the console and the month's table file, open and
// empty. Draws the search header naming tableFileName(month, year), writes
// the table header, runs the sweep, writes the footer and closes the file.
// Returns how the sweep ended. Throws TableFileError when a write or the
// close fails.
SweepEnd sweepIntoTable(Console& console, MonthSweep& sweep, FlagSource& flags, TableFile& table,
                        int month, int year);

}  // namespace vantrel
