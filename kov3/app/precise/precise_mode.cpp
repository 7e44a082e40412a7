// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/precise_mode.hpp"

#include <memory>
#include <stdexcept>

#include "kov3/table/program_version.hpp"

#ifdef VANTREL_HAVE_PRECISE
#include "kov3/model/model_sources.hpp"
#include "reference/swiss_ephemeris.hpp"
#endif

namespace vantrel {

// Supplies the footer and the run setup of the precise mode, with one of two sets of definitions
// chosen by VANTREL_HAVE_PRECISE. With it, the model's sources come from preciseSources and the
// clock from workingDirectorySetup; without it, asking for a setup throws. The footer stands
// outside the condition and is there in both builds.
TableFooter preciseTableFooter() {
    return {std::string(programName) + " " + std::string(programVersion) +
                " --precise, positions from the Swiss Ephemeris (JPL-based).",
            "Delta T observed, and predicted after the last observation; see KOV3.DOC.",
            "--precise, Swiss Ephemeris, observed Delta T"};
}

#ifdef VANTREL_HAVE_PRECISE

bool preciseModeBuiltIn() { return true; }

ProgramSetup precisePositionsSetup(const std::string& ephemerisPath) {
    // Every source is the precise model's own (preciseSources): none is left
    // from the theory's setup, so that no path of a precise run can read
    // term files.
    ProgramSetup setup;
    // Assigns just the ModelSources part of the setup; the clock, name, footer and years are not
    // covered by it and must be set separately below.
    static_cast<ModelSources&>(setup) = preciseSources(ephemerisPath);
    setup.timeOfDay = workingDirectorySetup().timeOfDay;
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

// The empty path is not used: the overload above throws whatever it is given.
ProgramSetup precisePositionsSetup() { return precisePositionsSetup(std::string()); }

std::string preciseEphemerisDirectory() { return {}; }

#endif

}  // namespace vantrel
