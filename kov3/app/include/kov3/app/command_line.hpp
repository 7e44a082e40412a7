// The program's answer to command-line arguments: the run takes none, or
// --precise for the precise positions.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vantrel {

inline constexpr int usageExitStatus = 2;

// What the command line asks for.
struct CommandLine {
    // Set when the program ends at once with this status, having answered.
    std::optional<int> answered;
    // The run takes its states from the precise positions (--precise).
    bool precise = false;
};

// Given the arguments after the program name and whether this build carries
// the precise mode. No arguments: the default run. "--precise": the precise
// run, or, in a build without it, what to install on err and status 2.
// "--help" (usage on out) and "--version" (name and version on out): status
// 0. Anything else: a short usage message on err and status 2.
CommandLine readCommandLine(const std::vector<std::string>& arguments, bool preciseBuiltIn,
                            std::ostream& out, std::ostream& err);

}  // namespace vantrel
