// SPDX-License-Identifier: GPL-3.0-or-later
// The precise model's sources, where the build has the Swiss Ephemeris.
#include <memory>
#include <stdexcept>

#include "kov3/model/model_sources.hpp"

#ifdef VANTREL_HAVE_PRECISE
#include "kov3/states/precise_flag_source.hpp"
#include "kov3/states/precise_jupiter_and_sun.hpp"
#include "reference/swiss_ephemeris.hpp"
#endif

namespace vantrel {

#ifdef VANTREL_HAVE_PRECISE

bool preciseModelBuiltIn() { return true; }

ModelSources preciseSources(const std::string& ephemerisPath) {
    // Every source is the precise model's own: none is left from the
    // theory's, so that no path of a precise run can read term files.
    ModelSources sources;
    // The sources opened from here fit each span of a body once between
    // them, whichever thread asks first.
    const auto fits = std::make_shared<SharedFits>();
    const auto openStates = [ephemerisPath, fits](
                                Console&, const std::string&) -> std::unique_ptr<FlagSource> {
        return std::make_unique<PreciseFlagSource>(ephemerisPath, PreciseEvaluation::Certified,
                                                   fits);
    };
    sources.openFlagSource = openStates;
    // The Swiss Ephemeris keeps its state per thread: each worker of a
    // catalogue opens a source of its own.
    sources.openMonthFlagSource = openStates;
    sources.openSecondSource = [ephemerisPath,
                                fits](const std::string&) -> std::unique_ptr<SecondFlagSource> {
        return std::make_unique<PreciseSecondSource>(ephemerisPath, PreciseEvaluation::Certified,
                                                     fits);
    };
    sources.openJupiterAndSun = [ephemerisPath,
                                 fits](const std::string&) -> std::unique_ptr<JupiterAndSunSource> {
        return std::make_unique<PreciseJupiterAndSun>(ephemerisPath, fits);
    };
    // The long searches take the precise states themselves.
    sources.openSpanSource = nullptr;
    return sources;
}

std::string preciseSourcesDirectory() { return defaultEphemerisPath; }

#else

bool preciseModelBuiltIn() { return false; }

ModelSources preciseSources(const std::string&) {
    throw std::logic_error("this kov3 was built without the precise mode (no Swiss Ephemeris)");
}

std::string preciseSourcesDirectory() { return {}; }

#endif

}  // namespace vantrel
