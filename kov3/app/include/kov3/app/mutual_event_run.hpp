// SPDX-License-Identifier: GPL-3.0-or-later
// One mutual event (kov3 --mutual --event): its report, picture, light curve and fit.
#pragma once

#include <ostream>

#include "kov3/app/command_line.hpp"
#include "kov3/app/program.hpp"

namespace vantrel {

// Given a command line with --mutual --event. Finds the event whose maximum is nearest
// the instant, writes its report (text) or its row (csv; the fit's row with --fit) to -o
// or standard output, and with --chart, --light-curve and --fit its picture, its curve
// and the fit of the observed curve. Returns 0 when written; 2 when no event lies within
// 30 minutes (naming the nearest) or the observed file is refused; 1 after a message on
// log when the data cannot be read or an output cannot be written.
int runMutualEvent(const CommandLine& line, const ProgramSetup& setup, std::ostream& log);

}  // namespace vantrel
