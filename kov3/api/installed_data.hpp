// SPDX-License-Identifier: GPL-3.0-or-later
// Where the library finds the planetary term files: the directory the caller
// names, else the data directory installed with the library.
#pragma once

#include <string>

#include "vantrel/options.hpp"

namespace vantrel {

// The data directory beside the library, with a trailing '/': the directory
// of the loaded libvantrel joined with the installed path from the library
// directory to the data directory (../share/vantrel/ for lib/). The build
// tree is laid out the same way. Empty when the library's file is unknown.
std::string libraryDataDirectory();

// The directory to read planets.ndx and planets.dat from, with a trailing '/':
// options.term_files when set, else libraryDataDirectory().
std::string termFileDirectory(const Options& options);

}  // namespace vantrel
