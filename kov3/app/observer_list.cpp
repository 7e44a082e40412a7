// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/observer_list.hpp"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "ephem/constants.hpp"
#include "ephem/jupiter_and_sun.hpp"
#include "ephem/time_units.hpp"
#include "kov3/app/grs_rows.hpp"
#include "kov3/app/library_options.hpp"
#include "kov3/app/month_table.hpp"
#include "kov3/app/term_file_places.hpp"
#include "kov3/configurations/noted_configurations.hpp"
#include "kov3/console/stop_signals.hpp"
#include "kov3/files/output_file.hpp"
#include "kov3/observe/bounded_site_view.hpp"
#include "kov3/observe/list_span.hpp"
#include "kov3/observe/list_writers.hpp"
#include "kov3/observe/month_facts.hpp"
#include "kov3/observe/night_groups.hpp"
#include "kov3/states/worker_count.hpp"
#include "vantrel/events.hpp"
#include "vantrel/face.hpp"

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

// The kind of an event by its code ("ShI").
observe::EventKind eventKindOf(const std::string& code) {
    for (int kind = 0; kind < eventKindCount; ++kind) {
        const auto candidate = static_cast<observe::EventKind>(kind);
        if (observe::eventCode(candidate) == code) {
            return candidate;
        }
    }
    throw std::logic_error("libvantrel gave an event code the list does not know: " + code);
}

// The instants whose events settle the configurations under way when the
// span begins or ends: a day either side, longer than any phenomenon lasts
// (Callisto's longest transit takes under six hours), within the whole UT
// months that the span touches, where the model's years always hold.
std::pair<observe::UtSeconds, observe::UtSeconds> notedSpan(const observe::ListSpan& span) {
    constexpr std::chrono::days margin{1};
    const std::chrono::year_month_day first{std::chrono::floor<std::chrono::days>(span.begin)};
    const std::chrono::year_month_day last{
        std::chrono::floor<std::chrono::days>(span.end - std::chrono::seconds(1))};
    const auto month = [](const std::chrono::year_month_day& day) {
        return std::pair{static_cast<int>(day.year()),
                         static_cast<int>(static_cast<unsigned>(day.month()))};
    };
    const auto [firstYear, firstMonth] = month(first);
    const auto [lastYear, lastMonth] = month(last);
    return {std::max(observe::monthStart(firstYear, firstMonth), span.begin - margin),
            std::min(observe::monthEnd(lastYear, lastMonth), span.end + margin)};
}

// Every event in [span.begin, span.end) with the site's view, in time order
// to the second (events of one minute in the table's order by satellite),
// from libvantrel's events of the span and a day either side (notedSpan),
// which are also added, not cut to the span, to nearEvents (without views:
// the configurations take only the events' instants and kinds). Returns
// nothing when a stop was asked for. The site's views are the library's own
// (shownSiteViewAt), taken here from the run's source of the places, so that
// the library need not open and fit a second one.
std::optional<std::vector<ListedEvent>> listedEvents(const CommandLine& line,
                                                     const observe::ListSpan& span,
                                                     const std::string& termDirectory,
                                                     const JupiterAndSunSource& bodies,
                                                     std::vector<ListedEvent>& nearEvents) {
    const auto [notedBegin, notedEnd] = notedSpan(span);
    Options options = libraryOptions(line, termDirectory);
    options.site.reset();
    const std::optional<std::vector<Event>> found =
        unlessStopped([&] { return events(notedBegin, notedEnd, options); });
    if (!found) {
        return std::nullopt;
    }
    std::vector<ListedEvent> listed;
    listed.reserve(found->size());
    for (const Event& event : *found) {
        ListedEvent entry{event.time, event.satellite_number, eventKindOf(event.code),
                          std::nullopt};
        nearEvents.push_back(entry);
        if (entry.ut >= span.begin && entry.ut < span.end) {
            if (line.site) {
                entry.site = observe::shownSiteViewAt(bodies, *line.site, event.time, line.limits);
            }
            listed.push_back(entry);
        }
    }
    return listed;
}

// The spot's longitude as the command line chooses it.
GrsSpot grsSpot(const CommandLine& line) {
    GrsSpot spot;
    if (line.grsLongitude) {
        spot.longitude_deg = line.grsLongitude->longitudeDeg;
        spot.longitude_at = line.grsLongitude->at;
    }
    spot.drift_deg_per_month = line.grsDriftDegPerMonth;
    spot.table = line.grsTable;
    return spot;
}

// The library's transits at their unrounded instants, as the list's rows and
// the spans of the spot with a shadow take them.
std::vector<face::GrsTransit> faceTransits(const std::vector<GrsTransit>& transits) {
    std::vector<face::GrsTransit> found;
    found.reserve(transits.size());
    for (const GrsTransit& transit : transits) {
        found.push_back(
            {unixEpochJulianDay + transit.instant.time_since_epoch().count() / secondsPerDay,
             transit.longitude_deg});
    }
    return found;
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
        const std::unique_ptr<JupiterAndSunSource> bodies = setup.openJupiterAndSun(termDirectory);

        const observe::LocalZone zone = observe::LocalZone::named(line.zone);
        const observe::ListSpan span = listSpan(line, zone, *bodies);
        // The spot's transits are found, and its table checked, before the
        // span is swept.
        const std::optional<GrsTransitSeries> spot =
            line.grs ? std::optional(grs_transit_series(span.begin, span.end, grsSpot(line),
                                                        libraryOptions(line, termDirectory)))
                     : std::nullopt;
        std::vector<ListedEvent> nearEvents;
        std::optional<std::vector<ListedEvent>> listed =
            listedEvents(line, span, termDirectory, *bodies, nearEvents);
        if (!listed) {
            log << "kov3: stopped; no list was written.\n";
            return failureExitStatus;
        }
        observe::MonthFacts facts = listFacts(line, span, setup.modeName, *bodies);
        facts.modelHeading = modelHeading(setup);
        facts.configurations =
            notedConfigurations(nearEvents, span.begin, span.end, line.visibleOnly, facts.windows);
        if (spot) {
            const std::vector<face::GrsTransit> transits = faceTransits(spot->transits);
            facts.grsLongitude = spot->longitude;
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
