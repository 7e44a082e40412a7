// SPDX-License-Identifier: GPL-3.0-or-later
// The precise mode (kov3 --precise): the same run, with the satellites'
// states from the Swiss Ephemeris and observed Delta T. Built only where the
// Swiss Ephemeris was found when the build was configured.
#pragma once

#include <string>

#include "kov3/app/program.hpp"
#include "kov3/table/table_file.hpp"

namespace vantrel {

// True when this build carries the precise mode.
bool preciseModeBuiltIn();

// Footer lines 6 and 7 of a precise table: the Swiss Ephemeris positions and
// the observed Delta T.
TableFooter preciseTableFooter();

// The run of kov3 --precise: table file in the working directory, the local
// wall clock, states from the Swiss Ephemeris files in ephemerisPath (moon
// files in its sat/ subdirectory); no term files are read. The source checks
// its files when the run opens it, before the title screen, and throws
// ReferenceDataError naming the missing files and their packages. Throws
// std::logic_error at once in a build without the precise mode.
ProgramSetup precisePositionsSetup(const std::string& ephemerisPath);
// The same with the directory where the Debian packages put the files.
ProgramSetup precisePositionsSetup();

// The directory of the Swiss Ephemeris files the precise mode reads; empty
// in a build without the precise mode.
std::string preciseEphemerisDirectory();

}  // namespace vantrel
