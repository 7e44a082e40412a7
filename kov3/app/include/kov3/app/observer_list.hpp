// SPDX-License-Identifier: GPL-3.0-or-later
// The observer's list (kov3 --list): the events of a span (months, days or a
// night) to the second, with what a site sees of them, as text, CSV or
// iCalendar.
#pragma once

#include <ostream>

#include "kov3/app/command_line.hpp"
#include "kov3/app/program.hpp"

namespace vantrel {

// Given a command line with --list and its span, and the setup of the run's
// model (its sources of states and of Jupiter's and the Sun's places; the
// precise model reads no term files). Finds the span in UT (local days of
// --tz, or the night between the site's twilights), sweeps each UT month it
// touches as for the table, refines each event to the second, keeps those in
// the span, adds the site's view, and writes the list to -o or to standard
// output. Returns 0 when the list is written; 1 after a message on log when
// the output's directory is missing (before any work), the data cannot be
// read, the night has no twilight, the output cannot be written or a stop was
// asked for (nothing is written then; main turns a stop into 128 + n).
int runObserverList(const CommandLine& line, const ProgramSetup& setup, std::ostream& log);

}  // namespace vantrel
