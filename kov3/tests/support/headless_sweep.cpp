// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/test_support/headless_sweep.hpp"

#include "kov3/app/month_table.hpp"
#include "kov3/table/table_file.hpp"
#include "kov3/table/table_file_name.hpp"

namespace vantrel {

// Runs a month sweep into a table file with a console that can play one key press, and counts the
// instants asked for on the way.
bool HeadlessConsole::keyWaiting() {
    ++polls_;
    // With keyPoll_ 3, polls 1 and 2 find nothing, and poll 3 and later ones find the key until
    // takeKey.
    return !keyTaken_ && keyPoll_ > 0 && polls_ >= keyPoll_;
}

HeadlessSweep sweepHeadless(FlagSource& flags, int month, int year, const std::string& tablePath,
                            long long keyPoll) {
    CountingFlagSource counted(flags);
    HeadlessConsole console(keyPoll);
    MonthSweep sweep;
    startSweep(sweep, counted, month, year);
    TableFile table(tablePath);
    const SweepEnd end =
        sweepIntoTable(sweep, counted, console, table, {month, year}, tableFileName(month, year));
    return HeadlessSweep{end, counted.count()};
}

}  // namespace vantrel
