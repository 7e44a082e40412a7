// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/observer_list.hpp"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "ephem/term_store.hpp"
#include "kov3/app/month_table.hpp"
#include "kov3/app/quiet_console.hpp"
#include "kov3/console/stop_signals.hpp"
#include "kov3/observe/list_writers.hpp"
#include "kov3/observe/month_facts.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/states/worker_count.hpp"

namespace vantrel {
namespace {

using observe::ListedEvent;

// Every event of the month with the site's view, in time order to the
// second (events of one minute come from the sweep by satellite).
std::vector<ListedEvent> listedEvents(const std::vector<SecondEvent>& events,
                                      const CommandLine& line, const TermStore& terms) {
    const observe::UtSeconds start = observe::monthStart(line.years->first, line.months->first);
    std::vector<ListedEvent> listed;
    for (const SecondEvent& event : events) {
        ListedEvent entry{start + std::chrono::seconds(event.second), event.satellite,
                          static_cast<observe::EventKind>(event.kind), std::nullopt};
        if (line.site) {
            entry.site = observe::siteViewAt(terms, *line.site, entry.ut, line.limits);
        }
        listed.push_back(entry);
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [](const ListedEvent& a, const ListedEvent& b) { return a.ut < b.ut; });
    return listed;
}

std::vector<ListedEvent> visibleEvents(const std::vector<ListedEvent>& events) {
    std::vector<ListedEvent> visible;
    std::copy_if(events.begin(), events.end(), std::back_inserter(visible),
                 [](const ListedEvent& e) { return e.site && e.site->visible; });
    return visible;
}

// The number of events the list shows, for the log line.
std::size_t shownCount(const CommandLine& line, const std::vector<ListedEvent>& events) {
    return line.visibleOnly ? visibleEvents(events).size() : events.size();
}

// The calendar's entries: the phenomena of the complete list, so that each
// keeps its own end; with --visible those of which any part can be seen.
std::vector<observe::Phenomenon> calendarEntries(const CommandLine& line,
                                                 const observe::MonthFacts& facts,
                                                 const std::vector<ListedEvent>& events) {
    std::vector<observe::Phenomenon> entries = observe::phenomena(events);
    if (line.visibleOnly) {
        std::erase_if(entries, [&](const observe::Phenomenon& p) {
            return !observe::anyPartVisible(p, facts.windows);
        });
    }
    return entries;
}

// The list in its format. Given every event of the span; --visible filters
// the text and CSV by event and the calendar by phenomenon.
std::string listText(const CommandLine& line, const observe::MonthFacts& facts,
                     const std::vector<ListedEvent>& events) {
    const observe::LocalZone zone = observe::LocalZone::named(line.zone);
    const std::vector<ListedEvent> shown = line.visibleOnly ? visibleEvents(events) : events;
    std::ostringstream text;
    switch (line.format) {
        case ListFormat::Text:
            observe::writeTextList(text, facts, shown, zone);
            break;
        case ListFormat::Csv:
            observe::writeCsvList(text, shown, zone);
            break;
        case ListFormat::Ics:
            observe::writeIcsList(text, facts, calendarEntries(line, facts, events), zone,
                                  line.alarmMinutes);
            break;
    }
    return text.str();
}

}  // namespace

int runObserverList(const CommandLine& line, const ProgramSetup& setup, std::ostream& log) {
    const int month = line.months->first;
    const int year = line.years->first;
    const std::string termDirectory = setup.termDirectory.value_or("");
    return runLoggingFailures(log, setup, [&] {
        QuietConsole console;
        const std::unique_ptr<FlagSource> flags = setup.openFlagSource(console, termDirectory);
        const std::unique_ptr<SecondFlagSource> seconds = setup.openSecondSource(termDirectory);
        GeometryState planets{TermStore([](const std::string&) {}), ArgumentStore{}};
        loadSweepTerms(planets, termDirectory);

        bool stopped = false;
        const std::vector<SweptEvent> events = sweepMonthEvents(*flags, month, year, stopped);
        if (stopped) {
            log << "kov3: stopped; no list was written.\n";
            return failureExitStatus;
        }
        const std::vector<ListedEvent> listed =
            listedEvents(refineToSeconds(events, year, month, *seconds), line, planets.terms);
        const observe::MonthFacts facts =
            observe::monthFacts(planets.terms, year, month, setup.modeName, line.site, line.limits);
        const std::string text = listText(line, facts, listed);
        writeProduct(line.output.value_or("-"), text, shownCount(line, listed), "events", log);
        return successExitStatus;
    });
}

}  // namespace vantrel
