// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/observer_list.hpp"

#include <sstream>

#include "kov3/app/grs_rows.hpp"
#include "kov3/app/meridian_model.hpp"
#include "kov3/app/month_table.hpp"
#include "kov3/app/quiet_console.hpp"
#include "kov3/app/term_file_places.hpp"
#include "kov3/console/stop_signals.hpp"
#include "kov3/files/output_file.hpp"
#include "kov3/observe/list_writers.hpp"
#include "kov3/observe/month_facts.hpp"
#include "kov3/states/worker_count.hpp"

namespace vantrel {
namespace {

using observe::ListedEvent;

std::vector<ListedEvent> listedEvents(const std::vector<SecondEvent>& events,
                                      const CommandLine& line, const JupiterAndSunSource& bodies) {
    const observe::UtSeconds start = observe::monthStart(line.years->first, line.months->first);
    std::vector<ListedEvent> listed;
    for (const SecondEvent& event : events) {
        ListedEvent entry{start + std::chrono::seconds(event.second), event.satellite,
                          static_cast<observe::EventKind>(event.kind), std::nullopt};
        if (line.site) {
            entry.site = observe::siteViewAt(bodies, *line.site, entry.ut, line.limits);
            if (line.visibleOnly && !entry.site->visible) {
                continue;
            }
        }
        listed.push_back(entry);
    }
    return listed;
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
            observe::writeCsvList(text, events, zone, line.grs);
            break;
        case ListFormat::Ics:
            observe::writeIcsList(text, facts, events, zone);
            break;
    }
    return text.str();
}

}  // namespace

int runObserverList(const CommandLine& line, const ProgramSetup& setup, std::ostream& log) {
    const int month = line.months->first;
    const int year = line.years->first;
    const std::string termDirectory = setup.termDirectory.value_or("");
    const std::string path = line.output.value_or("-");
    if (!outputDirectoryExists(path, log)) {
        return failureExitStatus;
    }
    return runLoggingFailures(log, setup, [&] {
        checkOutputDestination(line.output.value_or("-"));
        // The spot's table is checked before the month is swept.
        const observe::UtSeconds start = observe::monthStart(year, month);
        const std::optional<face::GrsLongitude> spot =
            line.grs ? std::optional(grsLongitudeFor(line, start,
                                                     installedDataDirectory(runningProgramPath())))
                     : std::nullopt;
        QuietConsole console;
        const std::unique_ptr<FlagSource> flags = setup.openFlagSource(console, termDirectory);
        const std::unique_ptr<SecondFlagSource> seconds = setup.openSecondSource(termDirectory);
        const std::unique_ptr<JupiterAndSunSource> bodies = setup.openJupiterAndSun(termDirectory);

        bool stopped = false;
        const std::vector<SweptEvent> events = sweepMonthEvents(*flags, month, year, stopped);
        if (stopped) {
            log << "kov3: stopped; no list was written.\n";
            return failureExitStatus;
        }
        const std::vector<SecondEvent> refined = refineToSeconds(events, year, month, *seconds);
        std::vector<ListedEvent> listed = listedEvents(refined, line, *bodies);
        observe::MonthFacts facts =
            observe::monthFacts(*bodies, year, month, setup.modeName, line.site, line.limits);
        facts.modelHeading = modelHeading(setup);
        if (spot) {
            const MeridianModel meridians(line.precise, termDirectory);
            const observe::UtSeconds end = observe::monthEnd(year, month);
            const std::vector<face::GrsTransit> transits = face::grsTransits(
                meridians.source(), *spot, observe::julianDay(start), observe::julianDay(end));
            listed = mergedEvents(listed, grsListedEvents(line, transits, *bodies, end));
            facts.grsLongitude = spot->describe();
            facts.spotWithShadows = spotWithShadowSpans(refined, transits, facts);
        }
        const std::string text = listText(line, facts, listed);
        if (stopSignalReceived()) {
            log << "kov3: stopped; no list was written.\n";
            return failureExitStatus;
        }
        writeProduct(path, text, listed.size(), "events", log);
        return successExitStatus;
    });
}

}  // namespace vantrel
