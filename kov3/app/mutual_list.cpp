// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/mutual_list.hpp"

#include "kov3/app/mutual_event_run.hpp"

#ifdef VANTREL_HAVE_MUTUAL

#include <sstream>

#include "kov3/console/stop_signals.hpp"
#include "kov3/files/output_file.hpp"
#include "kov3/mutual/mutual_list.hpp"
#include "kov3/mutual/mutual_search.hpp"
#include "kov3/mutual/mutual_site_view.hpp"
#include "kov3/states/worker_count.hpp"
#include "reference/month_window.hpp"

namespace vantrel {
namespace {

double spanJD(const CivilDay& day) { return civilToJD(day.year, day.month, day.day, 0, 0); }

// The events found, those losing less light than asked left out, with the site's view at
// each maximum, and with --visible only those seen.
std::vector<SeenMutualEvent> listedEvents(const CommandLine& line,
                                          const MutualSearchSettings& settings,
                                          std::vector<MutualEvent> found) {
    std::erase_if(found, [&line](const MutualEvent& e) { return e.lightLost < line.minDrop; });
    std::vector<SeenMutualEvent> events;
    std::optional<SwissEphemeris> ephemeris;
    if (line.site)
        ephemeris.emplace(settings.ephemerisPath, PlanetFiles::Required);
    for (MutualEvent& event : found) {
        SeenMutualEvent seen{std::move(event), std::nullopt};
        if (ephemeris) {
            seen.site = siteViewFromFiles(*ephemeris, *line.site, seen.event.maximum, line.limits);
            seen.site->visible = mutualEventSeen(seen.event, seen.site->visible);
        }
        if (!line.visibleOnly || seen.site->visible)
            events.push_back(std::move(seen));
    }
    return events;
}

}  // namespace

bool mutualEventsBuiltIn() { return true; }

int runMutualList(const CommandLine& line, const ProgramSetup& setup, std::ostream& log) {
    if (line.mutualEvent)
        return runMutualEvent(line, setup, log);
    return runLoggingFailures(log, setup, [&] {
        checkOutputDestination(line.output.value_or("-"));
        const double from = spanJD(*line.mutualFrom);
        const double to = spanJD(*line.mutualTo);
        MutualSearchSettings settings;
        settings.threads = workerCountFromEnvironment();
        settings.stopRequested = [] { return stopSignalReceived(); };
        std::vector<SeenMutualEvent> events;
        try {
            events = listedEvents(line, settings, findMutualEvents(from, to, settings));
        } catch (const MutualSearchStopped&) {
            log << "kov3: stopped; no list of mutual events written.\n";
            return failureExitStatus;
        }
        std::ostringstream text;
        switch (line.format) {
            case ListFormat::Csv: {
                const observe::LocalZone zone = observe::LocalZone::named(line.zone);
                writeMutualListCsv(text, events, &zone);
                break;
            }
            case ListFormat::Text: {
                MutualListHeading heading{from, to,
                                          "Positions from the Swiss Ephemeris (JPL-based), seen "
                                          "from the Earth's centre",
                                          std::nullopt};
                if (line.site)
                    heading.site = line.site->describe();
                writeMutualListText(text, events, heading, observe::LocalZone::named(line.zone));
                break;
            }
            case ListFormat::Ics:
                writeMutualCalendar(text, events, from);
                break;
        }
        if (stopSignalReceived()) {
            log << "kov3: stopped; no list of mutual events written.\n";
            return failureExitStatus;
        }
        writeProduct(line.output.value_or("-"), text.str(), events.size(), "mutual events", log);
        return successExitStatus;
    });
}

}  // namespace vantrel

#else

namespace vantrel {

bool mutualEventsBuiltIn() { return false; }

int runMutualList(const CommandLine&, const ProgramSetup&, std::ostream& log) {
    log << "kov3: this kov3 was built without the mutual events, which need the Swiss "
           "Ephemeris.\n";
    return usageExitStatus;
}

}  // namespace vantrel

#endif
