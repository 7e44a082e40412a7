// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/observer_list.hpp"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "ephem/civil_calendar.hpp"
#include "ephem/jupiter_and_sun.hpp"
#include "ephem/time_units.hpp"
#include "kov3/app/grs_rows.hpp"
#include "kov3/app/meridian_model.hpp"
#include "kov3/app/month_table.hpp"
#include "kov3/app/quiet_console.hpp"
#include "kov3/app/span_flag_source.hpp"
#include "kov3/app/term_file_places.hpp"
#include "kov3/console/stop_signals.hpp"
#include "kov3/files/output_file.hpp"
#include "kov3/observe/list_span.hpp"
#include "kov3/observe/list_writers.hpp"
#include "kov3/observe/month_facts.hpp"
#include "kov3/observe/night_groups.hpp"
#include "kov3/states/contact_scale.hpp"
#include "kov3/states/worker_count.hpp"
#include "kov3/sweep/contact_search.hpp"

namespace vantrel {
namespace {

using observe::ListedEvent;

observe::UtSeconds utOfDay(const CivilDay& day) {
    return observe::utInstant(day.year, day.month, day.day);
}

// The span the command line asks for, in UT: days of the zone, or a night at
// the site between twilights.
observe::ListSpan listSpan(const CommandLine& line, const observe::LocalZone& zone,
                           const JupiterAndSunSource& bodies) {
    if (!line.listNight) {
        return observe::daySpan(std::chrono::floor<std::chrono::days>(utOfDay(*line.listFrom)),
                                std::chrono::floor<std::chrono::days>(utOfDay(*line.listTo)), zone);
    }
    const std::chrono::sys_days evening =
        line.listNightDate
            ? std::chrono::floor<std::chrono::days>(utOfDay(*line.listNightDate))
            : observe::nightOf(
                  std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()), zone);
    const auto sunAltitude = [&](observe::UtSeconds t) {
        return observe::siteViewAt(bodies, *line.site, t, line.limits).sunAltitudeDeg;
    };
    return observe::nightSpan(evening, zone, sunAltitude, line.limits.sunBelowDeg);
}

// The month's events timed at the outer or inner contacts: every state
// change of the month's seconds, with the table's rules for the events.
std::vector<SecondEvent> contactEvents(SecondFlagSource& seconds, const JupiterAndSunSource& bodies,
                                       int year, int month, ContactChoice choice) {
    const long end = static_cast<long>(monthLength(month, year)) * secondsPerDay;
    SweepViews views{};
    SweepFlags flags{};
    seconds.viewsAtSecond(year, month, 0, views, flags);
    const ContactScale scale = monthContactScale(seconds, jupiterSunKm(bodies, year, month));
    return eventsOfChanges(searchSpanStates(seconds, year, month, 0, end, choice, scale).changes);
}

// Every event in [span.begin, span.end) with the site's view, in time order
// to the second (events of one minute come from the sweep by satellite).
// Each UT month that the span touches is swept as for its table. Returns
// nothing when a stop was asked for.
std::optional<std::vector<ListedEvent>> listedEvents(const CommandLine& line,
                                                     const observe::ListSpan& span,
                                                     FlagSource& flags, SecondFlagSource& seconds,
                                                     const JupiterAndSunSource& bodies) {
    std::vector<ListedEvent> listed;
    const std::chrono::year_month_day first{std::chrono::floor<std::chrono::days>(span.begin)};
    for (std::chrono::year_month month = first.year() / first.month();
         observe::utInstant(static_cast<int>(month.year()),
                            static_cast<int>(static_cast<unsigned>(month.month())), 1) < span.end;
         month += std::chrono::months{1}) {
        const int y = static_cast<int>(month.year());
        const int m = static_cast<int>(static_cast<unsigned>(month.month()));
        std::vector<SecondEvent> events;
        if (line.contacts == ContactChoice::Centre) {
            bool stopped = false;
            const SweptMinutes minutes =
                sweptMinutesOfSpan((span.begin - observe::monthStart(y, m)).count(),
                                   (span.end - observe::monthStart(y, m)).count(),
                                   static_cast<long>(monthLength(m, y)) * secondsPerDay);
            SpanFlagSource spanFlags(flags, y, m, minutes.firstSecond, minutes.lastSecond);
            const std::vector<SweptEvent> swept = sweepMonthEvents(spanFlags, m, y, stopped);
            if (stopped) {
                return std::nullopt;
            }
            events = refineToSeconds(swept, y, m, seconds);
        } else {
            events = contactEvents(seconds, bodies, y, m, line.contacts);
            if (stopSignalReceived()) {
                return std::nullopt;
            }
        }
        const observe::UtSeconds start = observe::monthStart(y, m);
        for (const SecondEvent& event : events) {
            ListedEvent entry{start + std::chrono::seconds(event.second), event.satellite,
                              static_cast<observe::EventKind>(event.kind), std::nullopt};
            // A month's sweep follows the program's calendar, whose February
            // of a century year not leap in the civil calendar (2100) runs
            // into 1 March: each month keeps its own civil days.
            if (entry.ut < span.begin || entry.ut >= span.end ||
                entry.ut >= observe::monthEnd(y, m)) {
                continue;
            }
            if (line.site) {
                entry.site = observe::siteViewAt(bodies, *line.site, entry.ut, line.limits);
            }
            listed.push_back(entry);
        }
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [](const ListedEvent& a, const ListedEvent& b) { return a.ut < b.ut; });
    return listed;
}

// The header facts; a UT month has the month's own.
observe::MonthFacts listFacts(const CommandLine& line, const observe::ListSpan& span,
                              const std::string& mode, const JupiterAndSunSource& bodies) {
    const std::chrono::year_month_day first{std::chrono::floor<std::chrono::days>(span.begin)};
    const int year = static_cast<int>(first.year());
    const int month = static_cast<int>(static_cast<unsigned>(first.month()));
    if (span.begin == observe::monthStart(year, month) &&
        span.end == observe::monthEnd(year, month) && line.zone == "UTC") {
        return observe::monthFacts(bodies, year, month, mode, line.site, line.limits);
    }
    return observe::spanFacts(bodies, span.begin, span.end, span.name, mode, line.site,
                              line.limits);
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
            observe::writeCsvList(text, shown, zone, line.grs);
            break;
        case ListFormat::Ics:
            observe::writeIcsList(text, facts, calendarEntries(line, facts, events), zone,
                                  line.alarmMinutes);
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
            ? "Contacts: outer, the first and last contacts of the disk (or of its\n"
              "  shadow's penumbra) with the limb, or with Jupiter's penumbra\n"
            : "Contacts: inner, the internal contacts of the disk (or of its shadow's\n"
              "  umbra) with the limb, or with Jupiter's umbra\n";
    return firstLineEnd == std::string::npos ? text + "\n" + note
                                             : text.insert(firstLineEnd + 1, note);
}

}  // namespace

int runObserverList(const CommandLine& line, const ProgramSetup& setup, std::ostream& log) {
    const std::string termDirectory = setup.termDirectory.value_or("");
    const std::string path = line.output.value_or("-");
    if (!outputDirectoryExists(path, log)) {
        return failureExitStatus;
    }
    return runLoggingFailures(log, setup, [&] {
        checkOutputDestination(path);
        QuietConsole console;
        const std::unique_ptr<FlagSource> flags = setup.openFlagSource(console, termDirectory);
        const std::unique_ptr<SecondFlagSource> seconds = setup.openSecondSource(termDirectory);
        const std::unique_ptr<JupiterAndSunSource> bodies = setup.openJupiterAndSun(termDirectory);

        const observe::LocalZone zone = observe::LocalZone::named(line.zone);
        const observe::ListSpan span = listSpan(line, zone, *bodies);
        // The spot's table is checked before the span is swept.
        const std::optional<face::GrsLongitude> spot =
            line.grs ? std::optional(grsLongitudeFor(line, span.begin,
                                                     installedDataDirectory(runningProgramPath())))
                     : std::nullopt;
        std::optional<std::vector<ListedEvent>> listed =
            listedEvents(line, span, *flags, *seconds, *bodies);
        if (!listed) {
            log << "kov3: stopped; no list was written.\n";
            return failureExitStatus;
        }
        observe::MonthFacts facts = listFacts(line, span, setup.modeName, *bodies);
        facts.modelHeading = modelHeading(setup);
        if (spot) {
            const MeridianModel meridians(line.precise, termDirectory);
            const std::vector<face::GrsTransit> transits =
                face::grsTransits(meridians.source(), *spot, observe::julianDay(span.begin),
                                  observe::julianDay(span.end));
            facts.grsLongitude = spot->describe();
            facts.spotWithShadows =
                spotWithShadowSpans(*listed, transits, facts, span.begin, span.end);
            listed = mergedEvents(*listed, grsListedEvents(line, transits, *bodies, span.end));
        }
        const std::string text = withContactsNoted(listText(line, facts, *listed), line);
        if (stopSignalReceived()) {
            log << "kov3: stopped; no list was written.\n";
            return failureExitStatus;
        }
        writeProduct(path, text, shownCount(line, *listed), "events", log);
        return successExitStatus;
    });
}

}  // namespace vantrel
