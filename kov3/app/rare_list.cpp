// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/rare_list.hpp"

#include <algorithm>
#include <sstream>

#include "ephem/galilean_satellites.hpp"
#include "kov3/app/library_options.hpp"
#include "kov3/configurations/configuration_writers.hpp"
#include "vantrel/rare_configurations.hpp"

namespace vantrel {
namespace {

// Makes the list of rare configurations between two days and writes it as text, CSV or iCalendar.
// The library searches the span, seenConfiguration turns each result into the type the writers
// take, and the chosen writer fills a string that writeProduct sends to the output. The work runs
// inside runLoggingFailures, and the list is complete in memory before writeProduct is called, so
// a stopped search writes no list.
UtInstant dayStart(const CivilDay& day) { return observe::utInstant(day.year, day.month, day.day); }

// The program's configuration from the library's, for the writers.
SeenConfiguration seenConfiguration(const RareConfiguration& found) {
    // DoubleShadow is only a starting value: the loop below replaces it with the kind whose code
    // equals the library's. The codes on both sides must therefore stay the same.
    SeenConfiguration seen{{found.begin, found.end, ConfigurationKind::DoubleShadow, {}},
                           std::nullopt};
    for (int kind = 0; kind < configurationKindCount; ++kind) {
        if (configurationCode(static_cast<ConfigurationKind>(kind)) == found.configuration) {
            seen.configuration.kind = static_cast<ConfigurationKind>(kind);
        }
    }
    // The flags follow the order of galileanNames, whatever order the library lists the satellites
    // in.
    for (std::size_t k = 0; k < galileanNames.size(); ++k) {
        seen.configuration.satellites[k] =
            std::find(found.satellites.begin(), found.satellites.end(), galileanNames[k]) !=
            found.satellites.end();
    }
    if (found.view) {
        seen.site = siteViewOf(*found.view);
    }
    return seen;
}

}  // namespace

int runRareList(const CommandLine& line, const ProgramSetup& setup, std::ostream& log) {
    const std::string termDirectory = setup.termDirectory.value_or("");
    return runLoggingFailures(log, setup, [&] {
        // The theory's term files are read here first, so that their fault
        // is told with every place the program searched.
        if (!line.precise) {
            setup.openJupiterAndSun(termDirectory);
        }
        // Both days must be set by now, since they are read without a check.
        const UtInstant from = dayStart(*line.rareFrom);
        const UtInstant to = dayStart(*line.rareTo);
        const std::optional<std::vector<RareConfiguration>> found = unlessStopped(
            [&] { return rare_configurations(from, to, libraryOptions(line, termDirectory)); });
        // No value means the search was stopped; a search that found nothing gives an empty vector
        // and still writes a list.
        if (!found) {
            log << "kov3: stopped; no list was written.\n";
            return failureExitStatus;
        }
        std::vector<SeenConfiguration> list;
        for (const RareConfiguration& configuration : *found) {
            SeenConfiguration seen = seenConfiguration(configuration);
            // With visibleOnly, a configuration that has no view from a site is dropped like one
            // that is not visible.
            if (!line.visibleOnly || (seen.site && seen.site->visible)) {
                list.push_back(seen);
            }
        }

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
