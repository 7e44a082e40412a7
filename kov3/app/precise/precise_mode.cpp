// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/precise_mode.hpp"

#include <memory>
#include <stdexcept>

#include "kov3/table/program_version.hpp"

#ifdef VANTREL_HAVE_PRECISE
#include "kov3/states/precise_flag_source.hpp"
#include "kov3/states/precise_jupiter_and_sun.hpp"
#include "reference/swiss_ephemeris.hpp"
#endif

namespace vantrel {

TableFooter preciseTableFooter() {
    return {std::string(programName) + " " + std::string(programVersion) +
                " --precise, positions from the Swiss Ephemeris (JPL-based).",
            "Delta T observed, and predicted after the last observation; see KOV3.DOC.",
            "--precise, Swiss Ephemeris, observed Delta T"};
}

#ifdef VANTREL_HAVE_PRECISE

bool preciseModeBuiltIn() { return true; }

ProgramSetup precisePositionsSetup(const std::string& ephemerisPath) {
    // Every source is the precise model's own: none is left from the
    // theory's setup, so that no path of a precise run can read term files.
    ProgramSetup setup;
    setup.timeOfDay = workingDirectorySetup().timeOfDay;
    const auto openStates = [ephemerisPath](Console&,
                                            const std::string&) -> std::unique_ptr<FlagSource> {
        return std::make_unique<PreciseFlagSource>(ephemerisPath);
    };
    setup.openFlagSource = openStates;
    // The Swiss Ephemeris keeps its state per thread: each worker of a
    // catalogue opens a source of its own.
    setup.openMonthFlagSource = openStates;
    setup.openSecondSource =
        [ephemerisPath](const std::string&) -> std::unique_ptr<SecondFlagSource> {
        return std::make_unique<PreciseSecondSource>(ephemerisPath);
    };
    setup.openJupiterAndSun =
        [ephemerisPath](const std::string&) -> std::unique_ptr<JupiterAndSunSource> {
        return std::make_unique<PreciseJupiterAndSun>(ephemerisPath);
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

ProgramSetup precisePositionsSetup() { return precisePositionsSetup(std::string()); }

std::string preciseEphemerisDirectory() { return {}; }

#endif

}  // namespace vantrel
