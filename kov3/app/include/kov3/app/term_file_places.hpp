// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program looks for the planetary term files planets.ndx and
// planets.dat: the working directory, then the data directory installed beside
// the program (../share/vantrel/ from its bin/ directory), so that an
// installed kov3 runs from any directory.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantrel {

// The installed data directory for the program at programPath, with a
// trailing '/': the parent of the program's directory joined with
// share/vantrel/. Empty when programPath is empty.
std::string installedDataDirectory(const std::string& programPath);

// The path of the running program (from /proc/self/exe), or empty.
std::string runningProgramPath();

// The places searched, in order, each with a trailing '/' ("" stands for the
// working directory): only the given directory when one is given, else the
// working directory and the installed data directory.
std::vector<std::string> termFilePlaces(const std::optional<std::string>& onlyDirectory,
                                        const std::string& programPath);

// The first place that holds both term files as regular files, or nothing.
std::optional<std::string> findTermFiles(const std::vector<std::string>& places);

// The places as a reader sees them: "" as "the working directory (PATH)".
std::string describePlaces(const std::vector<std::string>& places);

}  // namespace vantrel
