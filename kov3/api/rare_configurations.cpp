// SPDX-License-Identifier: GPL-3.0-or-later
// The rare configurations of a span, searched as the program's --rare
// searches them.
#include "vantrel/rare_configurations.hpp"

#include <algorithm>
#include <memory>
#include <sstream>

#include "installed_data.hpp"
#include "kov3/configurations/configuration_finder.hpp"
#include "kov3/configurations/configuration_writers.hpp"
#include "kov3/configurations/span_search.hpp"
#include "kov3/model/model_limits.hpp"
#include "kov3/observe/local_zone.hpp"
#include "kov3/states/contact_scale.hpp"
#include "kov3/states/worker_count.hpp"
#include "library_errors.hpp"
#include "model_setup.hpp"
#include "observer_view.hpp"
#include "search_span.hpp"

namespace vantrel {
namespace {

using std::chrono::sys_seconds;

// Searched beyond the span on either side, so that a configuration under way
// at its ends is given whole.
constexpr std::chrono::days searchMargin{1};

// Checks the request, searches the satellites' states over a slightly widened span, and reduces
// the timelines to the configurations of the span asked for. Span, site and limits are checked
// before any source is opened, so bad input costs no search. One Jupiter and Sun source serves
// both the search's distances and the site's view of each result, while the search opens its other
// sources through a callback.
YearRange rareYears(Model model) {
    const NumberRange years = model == Model::theory ? rareDefaultModeYears : preciseModeYears;
    return {years.first, years.last};
}

// The names come as one text and are split at white space, so an empty text gives an empty list.
std::vector<std::string> satelliteList(const Configuration& configuration) {
    std::istringstream names(satelliteNames(configuration));
    std::vector<std::string> list;
    for (std::string name; names >> name;) {
        list.push_back(name);
    }
    return list;
}

}  // namespace

std::vector<RareConfiguration> rare_configurations(sys_seconds begin, sys_seconds end,
                                                   const Options& options) {
    const YearRange years = rareYears(options.model);
    checkSpan(begin, end, years, "the rare configurations");
    // Stays empty when the caller gives no site; the visibility limits are then neither checked
    // nor used.
    std::optional<observe::ObserverSite> site;
    observe::VisibilityLimits limits;
    if (options.site) {
        site = checkedSite(*options.site);
        limits = checkedLimits(options.visibility);
    }
    const ModelSources setup = modelSources(options.model);
    const std::string termDirectory = termFileDirectory(options);
    std::vector<RareConfiguration> found;
    translatingErrors(termDirectory, [&] {
        const std::unique_ptr<JupiterAndSunSource> bodies = setup.openJupiterAndSun(termDirectory);
        SpanSearch search;
        // The margin stays within the model's years, beyond which its data end.
        search.from = std::max(begin - searchMargin, observe::utInstant(years.first, 1, 1));
        // The year is last + 1 because the range includes its last year. A span that ends at that
        // instant gets no margin on this side.
        search.to = std::min(end + searchMargin, observe::utInstant(years.last + 1, 1, 1));
        search.contacts = contactChoice(options.contacts);
        search.workers = workerCountFromEnvironment();
        // A model without a span source of its own falls back on its second source.
        const auto& open = setup.openSpanSource ? setup.openSpanSource : setup.openSecondSource;
        search.openSource = [&] { return open(termDirectory); };
        search.jupiterSunKm = [&bodies](int year, int month) {
            return jupiterSunKm(*bodies, year, month);
        };
        // An unset callback is tested for before the call and counts as no stop.
        search.stopAsked = [&options] {
            return options.stop_requested && options.stop_requested();
        };
        const SpanStatesFound states = searchSpan(search);
        // A stop leaves by an exception, so the caller gets no partial list.
        if (states.stopped) {
            throw stoppedError();
        }
        // The timelines include the margin, but begin and end are the caller's own, so the margin
        // serves only to complete what belongs to the span.
        for (const Configuration& configuration :
             findConfigurations(states.timelines, search.to, begin, end)) {
            RareConfiguration entry{configuration.begin, configuration.end,
                                    std::string(configurationCode(configuration.kind)),
                                    satelliteList(configuration), std::nullopt};
            if (site) {
                entry.view =
                    observerView(configurationSight(*bodies, *site, configuration, limits));
            }
            found.push_back(std::move(entry));
        }
    });
    return found;
}

}  // namespace vantrel
