// SPDX-License-Identifier: GPL-3.0-or-later
// The rare configurations (kov3 --rare): double and triple shadow transits and
// transits and the times with no satellite in sight over a span, as text, CSV
// or iCalendar.
#pragma once

#include <ostream>

#include "kov3/app/command_line.hpp"
#include "kov3/app/program.hpp"

namespace vantrel {

// Given a command line with --rare and its span, and the mode's setup (its
// source of states at any second, the term files' directory). Searches the
// span and a day on either side under the chosen contacts, month by month on
// the workers of VANTREL_THREADS, adds the site's view, and writes every
// configuration that overlaps the span to -o or standard output. Returns 0
// when written; 1 after a message on log when the data cannot be read, the
// output cannot be written or a stop was asked for (nothing is written then).
int runRareList(const CommandLine& line, const ProgramSetup& setup, std::ostream& log);

}  // namespace vantrel
