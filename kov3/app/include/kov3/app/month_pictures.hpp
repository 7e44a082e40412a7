// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures (kov3 --chart FILE): the month chart of the satellites' offsets
// from Jupiter, or with --view-at the view at one instant, drawn from the
// mode's own satellite states.
#pragma once

#include <ostream>
#include <string>

#include "kov3/app/command_line.hpp"
#include "kov3/app/program.hpp"

namespace vantrel {

// True when this build draws pictures (Cairo was found).
bool picturesBuiltIn();

// True when the file's name ends in .svg, .png or .pdf (in any case): the
// formats a picture is drawn in, taken from the extension.
bool knownPictureFormat(const std::string& file);

// Given a command line with --chart and either one month or --view-at, and
// the setup of the run's model. Writes the picture to the --chart file, its
// format from the extension (.svg, .png, .pdf). Returns 0 when written; 1
// after a message on log when the file's directory is missing (before any
// work), the data cannot be read, the file cannot be written or a stop was
// asked for (no new file is left then; main turns a stop into 128 + n).
int runPicture(const CommandLine& line, const ProgramSetup& setup, std::ostream& log);

}  // namespace vantrel
