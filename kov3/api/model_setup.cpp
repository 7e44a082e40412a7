// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_setup.hpp"

#include <string>
#include <string_view>

#include "kov3/model/model_limits.hpp"
#include "vantrel/error.hpp"

namespace vantrel {
namespace {

// Maps the library's options onto the program's own settings: the sources of states, the range of
// years and the contact rule. It also holds the two checks that end a search early, for a model
// this build lacks and for a caller's request to stop.
constexpr std::string_view noPreciseModelText =
    "this Vantrel was built without the precise model, which needs the Swiss Ephemeris. "
    "Install the Debian packages libswe-dev and swe-sat-data (and swe-basic-data for the "
    "JPL-based planets), then configure and build Vantrel again; or use the theory model.";

}  // namespace

void requireModel(Model model) {
    if (model == Model::precise && !preciseModelBuiltIn()) {
        throw error(error::kind_type::data, std::string(noPreciseModelText));
    }
}

ModelSources modelSources(Model model) {
    // Checked first, so that preciseSources is reached only in a build that has the precise model.
    requireModel(model);
    return model == Model::theory ? theorySources() : preciseSources(preciseSourcesDirectory());
}

YearRange modelYears(Model model) {
    const NumberRange years = model == Model::theory ? defaultModeYears : preciseModeYears;
    return {years.first, years.last};
}

ContactChoice contactChoice(Contacts contacts) {
    switch (contacts) {
        case Contacts::outer:
            return ContactChoice::Outer;
        case Contacts::inner:
            return ContactChoice::Inner;
        // Centre shares the return after the switch, which also gives every path a result.
        case Contacts::centre:
            break;
    }
    return ContactChoice::Centre;
}

error stoppedError() {
    return error(error::kind_type::stopped, "stopped on request; nothing was returned");
}

void throwWhenStopped(const Options& options) {
    // Calling an empty std::function throws std::bad_function_call, so it is tested first.
    if (options.stop_requested && options.stop_requested()) {
        throw stoppedError();
    }
}

}  // namespace vantrel
