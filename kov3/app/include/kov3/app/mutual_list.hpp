// SPDX-License-Identifier: GPL-3.0-or-later
// The mutual events (kov3 --mutual): the satellites occulting and eclipsing
// one another, from the Swiss Ephemeris with its JPL-based moon files.
#pragma once

#include <ostream>

#include "kov3/app/command_line.hpp"
#include "kov3/app/program.hpp"

namespace vantrel {

// True when this build lists mutual events (the Swiss Ephemeris was found).
bool mutualEventsBuiltIn();

// Given a command line with --mutual and its span, and the setup of the
// run's model (the site's view from its Jupiter and Sun). Finds every mutual
// occultation and eclipse whose maximum falls in the span, adds the site's
// view at the maximum, and writes them in time order to -o or standard
// output as text, CSV or iCalendar. Returns 0 when written; 1 after a message on log when
// the data cannot be read or the output cannot be written.
int runMutualList(const CommandLine& line, const ProgramSetup& setup, std::ostream& log);

}  // namespace vantrel
