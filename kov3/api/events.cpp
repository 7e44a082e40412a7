// SPDX-License-Identifier: GPL-3.0-or-later
// The events of a span: each month it touches swept as the observer's list
// sweeps it, refined to the second, and kept where it falls in the span.
#include "vantrel/events.hpp"

#include <algorithm>
#include <memory>
#include <optional>

#include "ephem/civil_calendar.hpp"
#include "ephem/time_units.hpp"
#include "installed_data.hpp"
#include "kov3/app/command_line.hpp"
#include "kov3/app/month_table.hpp"
#include "kov3/app/precise_mode.hpp"
#include "kov3/app/program.hpp"
#include "kov3/app/quiet_console.hpp"
#include "kov3/observe/month_facts.hpp"
#include "kov3/states/contact_scale.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/sweep/contact_search.hpp"
#include "library_errors.hpp"
#include "model_setup.hpp"
#include "observer_view.hpp"
#include "search_span.hpp"
#include "vantrel/error.hpp"

namespace vantrel {
namespace {

using std::chrono::sys_seconds;

// The site and its limits, checked.
struct SiteViewing {
    observe::ObserverSite site;
    observe::VisibilityLimits limits;
};

// The model's sources of one search, opened once for all its months: the
// minute sweep, the second refinement and contact search, and Jupiter and the
// Sun for the site's view and the contacts' scale.
struct ModelSources {
    QuietConsole console;
    std::unique_ptr<FlagSource> flags;
    std::unique_ptr<SecondFlagSource> seconds;
    std::unique_ptr<JupiterAndSunSource> bodies;
};

// The month's events at their seconds: the table's sweep refined for the
// centre, the search of every state change for outer or inner contacts.
std::vector<SecondEvent> monthSecondEvents(ModelSources& sources, SpanMonth month,
                                           ContactChoice choice) {
    if (choice == ContactChoice::Centre) {
        bool stopped = false;
        const std::vector<SweptEvent> swept =
            sweepMonthEvents(*sources.flags, month.month, month.year, stopped);
        if (stopped) {
            throw error(error::kind_type::data, "stopped by a signal; no events were returned");
        }
        return refineToSeconds(swept, month.year, month.month, *sources.seconds);
    }
    const long end = static_cast<long>(monthLength(month.month, month.year)) * secondsPerDay;
    SweepViews views{};
    SweepFlags flags{};
    sources.seconds->viewsAtSecond(month.year, month.month, 0, views, flags);
    const ContactScale scale =
        monthContactScale(*sources.seconds, jupiterSunKm(*sources.bodies, month.year, month.month));
    return eventsOfChanges(
        searchSpanStates(*sources.seconds, month.year, month.month, 0, end, choice, scale).changes);
}

// One month's events, those in [begin, end) appended to found. Only those of
// the calendar month itself are kept: the table's sweep of a February of a
// year such as 2100 runs on into March 1, whose events March's sweep gives.
void monthEvents(ModelSources& sources, SpanMonth month, ContactChoice choice, sys_seconds begin,
                 sys_seconds end, const SiteViewing* viewing, std::vector<Event>& found) {
    const observe::UtSeconds start = observe::monthStart(month.year, month.month);
    const sys_seconds from = std::max(begin, start);
    const sys_seconds to = std::min(end, observe::monthEnd(month.year, month.month));
    for (const SecondEvent& event : monthSecondEvents(sources, month, choice)) {
        const sys_seconds time = start + std::chrono::seconds(event.second);
        if (time < from || time >= to) {
            continue;
        }
        const auto kind = static_cast<observe::EventKind>(event.kind);
        Event entry{time, std::string(observe::satelliteName(event.satellite)),
                    std::string(observe::eventCode(kind)),
                    observe::eventSentence(event.satellite, kind), std::nullopt};
        if (viewing) {
            entry.view = observerView(
                observe::siteViewAt(*sources.bodies, viewing->site, time, viewing->limits));
        }
        found.push_back(std::move(entry));
    }
}

}  // namespace

bool model_available(Model model) { return model == Model::theory || preciseModeBuiltIn(); }

std::vector<Event> events(sys_seconds begin, sys_seconds end, const Options& options) {
    checkSpan(begin, end, modelYears(options.model), "the events");
    std::optional<SiteViewing> viewing;
    if (options.site) {
        viewing.emplace();
        viewing->site = checkedSite(*options.site);
        viewing->limits = checkedLimits(options.visibility);
    }
    const ProgramSetup setup = modelSetup(options.model);
    const std::string termDirectory = termFileDirectory(options);
    const ContactChoice choice = contactChoice(options.contacts);
    std::vector<Event> found;
    translatingErrors(termDirectory, [&] {
        ModelSources sources;
        sources.flags = setup.openFlagSource(sources.console, termDirectory);
        sources.seconds = setup.openSecondSource(termDirectory);
        if (viewing || choice != ContactChoice::Centre) {
            sources.bodies = setup.openJupiterAndSun(termDirectory);
        }
        for (const SpanMonth month : spanMonths(begin, end)) {
            monthEvents(sources, month, choice, begin, end, viewing ? &*viewing : nullptr, found);
        }
    });
    // Within a minute the list keeps the table's order; here time comes first.
    std::stable_sort(found.begin(), found.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return found;
}

}  // namespace vantrel
