// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/rare_list.hpp"

#include <algorithm>
#include <sstream>

#include "kov3/configurations/configuration_writers.hpp"
#include "kov3/configurations/span_search.hpp"
#include "kov3/console/stop_signals.hpp"
#include "kov3/states/contact_scale.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/states/worker_count.hpp"

namespace vantrel {
namespace {

// Searched beyond the span on either side, so that a configuration under way
// at its ends is given whole.
constexpr std::chrono::days searchMargin{1};

UtInstant dayStart(const CivilDay& day) { return observe::utInstant(day.year, day.month, day.day); }

std::vector<SeenConfiguration> seenConfigurations(const std::vector<Configuration>& found,
                                                  const CommandLine& line,
                                                  const JupiterAndSunSource& bodies) {
    std::vector<SeenConfiguration> list;
    for (const Configuration& configuration : found) {
        SeenConfiguration seen{configuration, std::nullopt};
        if (line.site) {
            seen.site = configurationSight(bodies, *line.site, configuration, line.limits);
            if (line.visibleOnly && !seen.site->visible) {
                continue;
            }
        }
        list.push_back(seen);
    }
    return list;
}

}  // namespace

int runRareList(const CommandLine& line, const ProgramSetup& setup, std::ostream& log) {
    const std::string termDirectory = setup.termDirectory.value_or("");
    return runLoggingFailures(log, setup, [&] {
        const std::unique_ptr<JupiterAndSunSource> bodies = setup.openJupiterAndSun(termDirectory);
        const UtInstant from = dayStart(*line.rareFrom);
        const UtInstant to = dayStart(*line.rareTo);

        // The margin stays within the mode's years, beyond which its data end.
        const NumberRange years = line.precise ? preciseModeYears : rareDefaultModeYears;
        SpanSearch search;
        search.from = std::max(from - searchMargin, dayStart({years.first, 1, 1}));
        search.to = std::min(to + searchMargin, dayStart({years.last + 1, 1, 1}));
        search.contacts = line.contacts;
        search.workers = workerCountFromEnvironment();
        const auto& open = setup.openSpanSource ? setup.openSpanSource : setup.openSecondSource;
        search.openSource = [&] { return open(termDirectory); };
        search.jupiterSunKm = [&bodies](int year, int month) {
            return jupiterSunKm(*bodies, year, month);
        };
        search.stopAsked = stopSignalReceived;
        const SpanStatesFound states = searchSpan(search);
        if (states.stopped) {
            log << "kov3: stopped; no list was written.\n";
            return failureExitStatus;
        }
        const std::vector<SeenConfiguration> list = seenConfigurations(
            findConfigurations(states.timelines, search.to, from, to), line, *bodies);

        const ConfigurationListHeader header{
            from, to, std::string(contactChoiceName(line.contacts)), setup.modeName, line.site};
        std::ostringstream text;
        switch (line.format) {
            case ListFormat::Text:
                writeConfigurationText(text, header, list, observe::LocalZone::named(line.zone));
                break;
            case ListFormat::Csv:
                writeConfigurationCsv(text, list, line.site.has_value());
                break;
            case ListFormat::Ics:
                writeConfigurationIcs(text, header, list);
                break;
        }
        writeProduct(line.output.value_or("-"), text.str(), list.size(), "configurations", log);
        return successExitStatus;
    });
}

}  // namespace vantrel
