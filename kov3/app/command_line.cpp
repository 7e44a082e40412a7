#include "kov3/app/command_line.hpp"

#include "kov3/table/program_version.hpp"

namespace vantrel {
namespace {

constexpr std::string_view usageText =
    "Usage: kov3 [--precise]\n"
    "Asks for a month and a year and writes that month's table of the events of\n"
    "Jupiter's Galilean satellites to a file such as Mar1998.KOV in the working\n"
    "directory. The term files planets.ndx and planets.dat must be there.\n"
    "\n"
    "  --precise  take the positions from the Swiss Ephemeris (JPL-based) and\n"
    "             Delta T from observed values, for the years 1800 to 2199;\n"
    "             needs the Debian packages libswe-dev, swe-sat-data and\n"
    "             swe-basic-data, and no term files\n"
    "  --help     show this text\n"
    "  --version  show the program's version\n"
    "\n"
    "See KOV3.DOC for more information.\n";

constexpr std::string_view notBuiltInText =
    "kov3: this kov3 was built without the precise mode, which needs the Swiss Ephemeris.\n"
    "Install the Debian packages libswe-dev and swe-sat-data (and swe-basic-data for the\n"
    "JPL-based planets), then configure and build kov3 again; or run kov3 without --precise.\n";

}  // namespace

CommandLine readCommandLine(const std::vector<std::string>& arguments, bool preciseBuiltIn,
                            std::ostream& out, std::ostream& err) {
    if (arguments.empty()) {
        return {};
    }
    if (arguments.size() == 1 && arguments[0] == "--precise") {
        if (!preciseBuiltIn) {
            err << notBuiltInText;
            return {usageExitStatus, true};
        }
        return {std::nullopt, true};
    }
    if (arguments.size() == 1 && arguments[0] == "--help") {
        out << usageText;
        return {0};
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        out << programName << ", version " << programVersion << '\n';
        return {0};
    }
    err << "kov3: unexpected argument '" << arguments[0]
        << "'; the program takes none but --precise.\n"
        << "Run kov3 without arguments, or see kov3 --help.\n";
    return {usageExitStatus};
}

}  // namespace vantrel
