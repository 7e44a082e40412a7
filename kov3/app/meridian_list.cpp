// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/meridian_list.hpp"

#include <memory>
#include <sstream>

#include "kov3/app/library_options.hpp"
#include "kov3/face/meridian_list.hpp"
#include "vantrel/face.hpp"

namespace vantrel {
namespace {

// Makes the list of Jupiter's central meridians over a span. The library computes the whole series
// first; its instants are then filtered, turned into rows and formatted in memory, and the output
// is written last, so a stop during the computation leaves no list behind.
face::MeridianRow meridianRow(const MeridianInstant& instant) {
    face::MeridianRow row{instant.time,
                          {instant.meridians.system_i_deg, instant.meridians.system_ii_deg,
                           instant.meridians.system_iii_deg},
                          std::nullopt};
    if (instant.view) {
        row.site = siteViewOf(*instant.view);
    }
    return row;
}

}  // namespace

int runMeridianList(const CommandLine& line, const ProgramSetup& setup, std::ostream& log) {
    const std::string termDirectory = setup.termDirectory.value_or("");
    return runLoggingFailures(log, setup, [&] {
        // The theory's term files are read here first, so that their fault
        // is told with every place the program searched.
        if (!line.precise) {
            setup.openJupiterAndSun(termDirectory);
        }
        // An empty result means that a stop ended the computation; failures travel as exceptions
        // to runLoggingFailures instead.
        const std::optional<MeridianSeries> series = unlessStopped([&] {
            return central_meridian_series(
                face::meridianInstants(*line.meridiansFrom, *line.meridiansTo, line.meridianStep),
                libraryOptions(line, termDirectory));
        });
        if (!series) {
            log << "kov3: stopped; no list was written.\n";
            return failureExitStatus;
        }
        std::vector<face::MeridianRow> rows;
        for (const MeridianInstant& instant : series->instants) {
            // An instant without a view is kept even when only visible ones are asked for, since
            // nothing tells whether Jupiter can be seen.
            if (line.visibleOnly && instant.view && !instant.view->visible) {
                continue;
            }
            rows.push_back(meridianRow(instant));
        }
        const observe::LocalZone zone = observe::LocalZone::named(line.zone);
        std::ostringstream text;
        // The CSV gets only the rows and the zone; the span, step, model and site go to the text
        // form alone.
        if (line.format == ListFormat::Csv) {
            face::writeMeridianCsv(text, rows, zone);
        } else {
            face::MeridianListFacts facts{*line.meridiansFrom, *line.meridiansTo, line.meridianStep,
                                          series->model,       std::nullopt,      line.visibleOnly};
            if (line.site) {
                facts.site = line.site->describe();
            }
            face::writeMeridianText(text, facts, rows, zone);
        }
        // The count is taken after the filter: of 24 instants with 10 visible, a visible-only list
        // reports 10.
        writeProduct(line.output.value_or("-"), text.str(), rows.size(), "instants", log);
        return successExitStatus;
    });
}

}  // namespace vantrel
