// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/precise_mode.hpp"

#include <memory>
#include <stdexcept>

#include "kov3/table/program_version.hpp"

#ifdef VANTREL_HAVE_PRECISE
#include "kov3/states/precise_flag_source.hpp"
#include "reference/swiss_ephemeris.hpp"
#endif

namespace vantrel {

// Supplies the footer and the run setup of the precise mode, compiled in one of two forms chosen
// by VANTREL_HAVE_PRECISE. The full form starts from workingDirectorySetup and replaces its flag
// and second sources, name, footer and years; the other form throws when a setup is asked for. A
// caller can test preciseModeBuiltIn first.
TableFooter preciseTableFooter() {
    return {std::string(programName) + " " + std::string(programVersion) +
                " --precise, positions from the Swiss Ephemeris (JPL-based).",
            "Delta T observed, and predicted after the last observation; see KOV3.DOC.",
            "--precise, Swiss Ephemeris, observed Delta T"};
}

#ifdef VANTREL_HAVE_PRECISE

bool preciseModeBuiltIn() { return true; }

ProgramSetup precisePositionsSetup(const std::string& ephemerisPath) {
    ProgramSetup setup = workingDirectorySetup();
    // The path is captured by value because the setup outlives this call and its reference
    // parameter. Nothing is opened here: the source is made when the run calls the function, and
    // the console and directory it passes are ignored.
    setup.openFlagSource = [ephemerisPath](Console&,
                                           const std::string&) -> std::unique_ptr<FlagSource> {
        return std::make_unique<PreciseFlagSource>(ephemerisPath);
    };
    setup.openSecondSource =
        [ephemerisPath](const std::string&) -> std::unique_ptr<SecondFlagSource> {
        return std::make_unique<PreciseSecondSource>(ephemerisPath);
    };
    // The long searches take the precise states themselves.
    setup.openSpanSource = nullptr;
    setup.modeName = "precise";
    setup.footer = preciseTableFooter();
    setup.years = preciseModeYears;
    return setup;
}

ProgramSetup precisePositionsSetup() { return precisePositionsSetup(defaultEphemerisPath); }

std::string preciseEphemerisDirectory() { return defaultEphemerisPath; }

#else

bool preciseModeBuiltIn() { return false; }

ProgramSetup precisePositionsSetup(const std::string&) {
    throw std::logic_error("this kov3 was built without the precise mode (no Swiss Ephemeris)");
}

// Goes through the throwing overload, so both forms fail with the same message.
ProgramSetup precisePositionsSetup() { return precisePositionsSetup(std::string()); }

std::string preciseEphemerisDirectory() { return {}; }

#endif

}  // namespace vantrel
