// SPDX-License-Identifier: GPL-3.0-or-later
// The run without dialogue (kov3 --month M --year Y): the tables of every
// month of the ranges, no screens, a short plain log.
#pragma once

#include <ostream>

#include "kov3/app/command_line.hpp"
#include "kov3/app/program.hpp"

namespace vantrel {

// Given a command line with months and years and the setup of the mode (its
// source of states and its footer; setup.directory is not used). Opens the
// source of states once, then writes each month's table, in order, to the
// path that -o gives (see CommandLine) and logs each table's path and number
// of events, or why it failed, on log. Returns 0 when every table is
// complete; 1 after a message when the data cannot be read or a table cannot
// be written (the tables done until then stay); after a stop signal the
// current month's table ends with its footer, no later month is begun, and
// the result is 1 (the caller turns it into 128 + the signal).
int runBatch(const CommandLine& line, const ProgramSetup& setup, std::ostream& log);

}  // namespace vantrel
