// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/observer_list.hpp"

#include <sstream>

#include "ephem/civil_calendar.hpp"
#include "ephem/time_units.hpp"

#include "ephem/term_store.hpp"
#include "kov3/app/month_table.hpp"
#include "kov3/app/quiet_console.hpp"
#include "kov3/console/stop_signals.hpp"
#include "kov3/observe/list_writers.hpp"
#include "kov3/observe/month_facts.hpp"
#include "kov3/states/contact_scale.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/states/worker_count.hpp"
#include "kov3/sweep/contact_search.hpp"

namespace vantrel {
namespace {

using observe::ListedEvent;

std::vector<ListedEvent> listedEvents(const std::vector<SecondEvent>& events,
                                      const CommandLine& line, const TermStore& terms) {
    const observe::UtSeconds start = observe::monthStart(line.years->first, line.months->first);
    std::vector<ListedEvent> listed;
    for (const SecondEvent& event : events) {
        ListedEvent entry{start + std::chrono::seconds(event.second), event.satellite,
                          static_cast<observe::EventKind>(event.kind), std::nullopt};
        if (line.site) {
            entry.site = observe::siteViewAt(terms, *line.site, entry.ut, line.limits);
            if (line.visibleOnly && !entry.site->visible) {
                continue;
            }
        }
        listed.push_back(entry);
    }
    return listed;
}

// The month's events timed at the outer or inner contacts: every state
// change of the month's seconds, with the table's rules for the events.
std::vector<SecondEvent> contactEvents(SecondFlagSource& seconds, const TermStore& terms, int year,
                                       int month, ContactChoice choice) {
    const long end = static_cast<long>(monthLength(month, year)) * secondsPerDay;
    SweepViews views{};
    SweepFlags flags{};
    seconds.viewsAtSecond(year, month, 0, views, flags);
    const ContactScale scale = monthContactScale(seconds, terms, year, month);
    return eventsOfChanges(searchSpanStates(seconds, year, month, 0, end, choice, scale).changes);
}

std::string listText(const CommandLine& line, const observe::MonthFacts& facts,
                     const std::vector<ListedEvent>& events) {
    const observe::LocalZone zone = observe::LocalZone::named(line.zone);
    std::ostringstream text;
    switch (line.format) {
        case ListFormat::Text:
            observe::writeTextList(text, facts, events, zone);
            break;
        case ListFormat::Csv:
            observe::writeCsvList(text, events, zone);
            break;
        case ListFormat::Ics:
            observe::writeIcsList(text, facts, events, zone);
            break;
    }
    return text.str();
}

// The text list under outer or inner contacts says so below its first line;
// under the centre's it stays as it always was.
std::string withContactsNoted(std::string text, const CommandLine& line) {
    if (line.format != ListFormat::Text || line.contacts == ContactChoice::Centre) {
        return text;
    }
    const std::size_t firstLineEnd = text.find('\n');
    const std::string note =
        line.contacts == ContactChoice::Outer
            ? "Contacts: outer (first and last contacts of the disk, or of its shadow's "
              "penumbra, with the limb or with Jupiter's penumbra)\n"
            : "Contacts: inner (internal contacts of the disk, or of its shadow's umbra, with "
              "the limb or with Jupiter's umbra)\n";
    return firstLineEnd == std::string::npos ? text + "\n" + note
                                             : text.insert(firstLineEnd + 1, note);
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

        std::vector<SecondEvent> events;
        if (line.contacts == ContactChoice::Centre) {
            bool stopped = false;
            const std::vector<SweptEvent> swept = sweepMonthEvents(*flags, month, year, stopped);
            if (stopped) {
                log << "kov3: stopped; no list was written.\n";
                return failureExitStatus;
            }
            events = refineToSeconds(swept, year, month, *seconds);
        } else {
            events = contactEvents(*seconds, planets.terms, year, month, line.contacts);
            if (stopSignalReceived()) {
                log << "kov3: stopped; no list was written.\n";
                return failureExitStatus;
            }
        }
        const std::vector<ListedEvent> listed = listedEvents(events, line, planets.terms);
        const observe::MonthFacts facts =
            observe::monthFacts(planets.terms, year, month, setup.modeName, line.site, line.limits);
        writeProduct(line.output.value_or("-"),
                     withContactsNoted(listText(line, facts, listed), line), listed.size(),
                     "events", log);
        return successExitStatus;
    });
}

}  // namespace vantrel
