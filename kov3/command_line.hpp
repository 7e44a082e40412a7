// The program's answer to command-line arguments: the run itself takes none.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vantrel {

inline constexpr int usageExitStatus = 2;

// Given the arguments after the program name. Returns nothing when there are
// none (the run goes ahead). Otherwise answers "--help" (usage on out) and
// "--version" (name and version on out) with status 0, and anything else with
// a short usage message on err and status 2.
std::optional<int> answerArguments(const std::vector<std::string>& arguments, std::ostream& out,
                                   std::ostream& err);

}  // namespace vantrel
