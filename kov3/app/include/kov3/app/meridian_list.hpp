// SPDX-License-Identifier: GPL-3.0-or-later
// The list of Jupiter's central meridians (kov3 --meridians --from --to):
// Systems I, II and III through a span, as text or CSV.
#pragma once

#include <ostream>

#include "kov3/app/command_line.hpp"
#include "kov3/app/program.hpp"

namespace vantrel {

// Given a command line with --meridians and the mode's setup (the term files
// for the theory's model and the site's view). Computes the meridians at every
// step of the span from the precise model (line.precise) or the analytical
// theory, adds the site's view where there is a site, and writes the list to
// -o or standard output. Returns 0 when it is written; 1 after a message on
// log when the data cannot be read or the output cannot be written.
int runMeridianList(const CommandLine& line, const ProgramSetup& setup, std::ostream& log);

}  // namespace vantrel
