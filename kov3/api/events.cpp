// SPDX-License-Identifier: GPL-3.0-or-later
// The events of a span: each month it touches swept as the observer's list
// sweeps it, refined to the second, with the changes at each turn of a month,
// and kept where they fall in the span.
#include "vantrel/events.hpp"

#include <algorithm>
#include <memory>
#include <optional>

#include "ephem/civil_calendar.hpp"
#include "ephem/time_units.hpp"
#include "installed_data.hpp"
#include "kov3/model/month_events.hpp"
#include "kov3/model/silent_console.hpp"
#include "kov3/model/span_flag_source.hpp"
#include "kov3/observe/bounded_site_view.hpp"
#include "kov3/observe/month_facts.hpp"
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
struct SearchSources {
    SilentConsole console;
    std::unique_ptr<FlagSource> flags;
    std::unique_ptr<SecondFlagSource> seconds;
    std::unique_ptr<JupiterAndSunSource> bodies;
};

// One search's span, contacts and site.
struct EventSearch {
    sys_seconds begin;
    sys_seconds end;
    ContactChoice choice;
    const SiteViewing* viewing;
    const std::function<bool()>& stopAsked;
};

Event eventAt(SearchSources& sources, const EventSearch& search, sys_seconds time,
              const SecondEvent& event) {
    const auto kind = static_cast<observe::EventKind>(event.kind);
    Event entry{time,
                std::string(observe::satelliteName(event.satellite)),
                std::string(observe::eventCode(kind)),
                observe::eventSentence(event.satellite, kind),
                std::nullopt,
                event.satellite};
    if (search.viewing) {
        entry.view = observerView(observe::shownSiteViewAt(*sources.bodies, search.viewing->site,
                                                           time, search.viewing->limits));
    }
    return entry;
}

// Appends the events of the month's seconds that lie in the search's span
// and before the month's end. A month's turn events come before its day 1;
// the table's sweep of a February of a year such as 2100 runs on into March
// 1, whose events March's sweep gives.
void keepInSpan(SearchSources& sources, const EventSearch& search, SpanMonth month,
                const std::vector<SecondEvent>& events, std::vector<Event>& found) {
    const observe::UtSeconds start = observe::monthStart(month.year, month.month);
    const sys_seconds to = std::min(search.end, observe::monthEnd(month.year, month.month));
    for (const SecondEvent& event : events) {
        const sys_seconds time = start + std::chrono::seconds(event.second);
        if (time >= search.begin && time < to) {
            found.push_back(eventAt(sources, search, time, event));
        }
    }
}

// The month's events of the span; a month the span covers only in part is
// swept only in the minutes the span needs.
void monthEvents(SearchSources& sources, const EventSearch& search, SpanMonth month,
                 std::vector<Event>& found) {
    const observe::UtSeconds start = observe::monthStart(month.year, month.month);
    const SweptMinutes minutes =
        sweptMinutesOfSpan((search.begin - start).count(), (search.end - start).count(),
                           static_cast<long>(monthLength(month.month, month.year)) * secondsPerDay);
    const std::optional<std::vector<SecondEvent>> events =
        spanMonthEventSeconds({*sources.flags, *sources.seconds, sources.bodies.get()}, month.year,
                              month.month, search.choice, minutes, search.stopAsked);
    if (!events) {
        throw stoppedError();
    }
    keepInSpan(sources, search, month, *events, found);
}

// The month after the span's last: its turn events fall before its day 1,
// within the span when the span ends less than a minute before that day.
void nextTurnEvents(SearchSources& sources, const EventSearch& search, SpanMonth last,
                    std::vector<Event>& found) {
    if (search.choice != ContactChoice::Centre) {
        return;  // the contacts' month searches leave no second between them
    }
    const SpanMonth next =
        last.month == 12 ? SpanMonth{last.year + 1, 1} : SpanMonth{last.year, last.month + 1};
    if (observe::monthStart(next.year, next.month) - std::chrono::minutes(1) >= search.end) {
        return;
    }
    keepInSpan(sources, search, next, monthTurnEvents(*sources.seconds, next.year, next.month),
               found);
}

}  // namespace

bool model_available(Model model) { return model == Model::theory || preciseModelBuiltIn(); }

std::vector<Event> events(sys_seconds begin, sys_seconds end, const Options& options) {
    checkSpan(begin, end, modelYears(options.model), "the events");
    std::optional<SiteViewing> viewing;
    if (options.site) {
        viewing.emplace();
        viewing->site = checkedSite(*options.site);
        viewing->limits = checkedLimits(options.visibility);
    }
    const ModelSources model = modelSources(options.model);
    const std::string termDirectory = termFileDirectory(options);
    const EventSearch search{begin, end, contactChoice(options.contacts),
                             viewing ? &*viewing : nullptr, options.stop_requested};
    std::vector<Event> found;
    translatingErrors(termDirectory, [&] {
        SearchSources sources{SilentConsole(options.stop_requested), nullptr, nullptr, nullptr};
        sources.flags = model.openFlagSource(sources.console, termDirectory);
        sources.seconds = model.openSecondSource(termDirectory);
        if (viewing || search.choice != ContactChoice::Centre) {
            sources.bodies = model.openJupiterAndSun(termDirectory);
        }
        const std::vector<SpanMonth> months = spanMonths(begin, end);
        for (const SpanMonth month : months) {
            monthEvents(sources, search, month, found);
        }
        nextTurnEvents(sources, search, months.back(), found);
    });
    // Within a minute the list keeps the table's order; here time comes first.
    std::stable_sort(found.begin(), found.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return found;
}

}  // namespace vantrel
