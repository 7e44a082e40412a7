/*
 * Decides from the arguments alone whether the program should run: an empty result lets the caller
 * go ahead, and a number is the exit status to end with. The streams are passed in, so nothing
 * here writes to the console directly or ends the process.
 */
#include "kov3/command_line.hpp"

#include "kov3/program_version.hpp"

namespace vantrel {
namespace {

constexpr std::string_view usageText =
    "Usage: kov3\n"
    "Asks for a month and a year and writes that month's table of the events of\n"
    "Jupiter's Galilean satellites to a file such as Mar1998.KOV in the working\n"
    "directory. The term files planets.ndx and planets.dat must be there.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the program's version\n"
    "\n"
    "See KOV3.DOC for more information.\n";

}  // namespace

std::optional<int> answerArguments(const std::vector<std::string>& arguments, std::ostream& out,
                                   std::ostream& err) {
    if (arguments.empty()) {
        return std::nullopt;
    }
    // An option is recognised only when it is the sole argument; with anything after it, the
    // refusal below is given and names the first argument.
    if (arguments.size() == 1 && arguments[0] == "--help") {
        out << usageText;
        return 0;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        out << programName << ", version " << programVersion << '\n';
        return 0;
    }
    err << "kov3: unexpected argument '" << arguments[0] << "'; the program takes none.\n"
        << "Run kov3 without arguments, or see kov3 --help.\n";
    return usageExitStatus;
}

}  // namespace vantrel
