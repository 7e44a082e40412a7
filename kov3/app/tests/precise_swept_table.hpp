// SPDX-License-Identifier: GPL-3.0-or-later
// The precise month's table as the program's sweep writes it, for the tests
// that compare the precise model's ways of giving the states.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kov3/app/precise_mode.hpp"
#include "kov3/sweep/month_sweep.hpp"
#include "kov3/test_support/test_files.hpp"
#include "kov3/test_support/virtual_console.hpp"

namespace vantrel {

// The month's table written by the sweep from the given states, and, given
// a log, the events it logged.
inline std::string sweptTable(FlagSource& flags, int month, int year,
                              const std::filesystem::path& file,
                              std::vector<SweptEvent>* events = nullptr) {
    MonthSweep sweep;
    startSweep(sweep, flags, month, year);
    sweep.eventLog = events;
    VirtualConsole console;
    console.setPlain(true);
    TableFile table(file.string(), preciseTableFooter());
    table.writeTableHeader(month, year, 1);
    EXPECT_EQ(runSweep(sweep, flags, console, table), SweepEnd::MonthDone);
    table.writeTableFooter();
    table.close();
    return testing::readFile(file);
}

}  // namespace vantrel
