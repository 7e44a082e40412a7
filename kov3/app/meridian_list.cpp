// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/meridian_list.hpp"

#include <memory>
#include <sstream>

#include "kov3/console/stop_signals.hpp"
#include "kov3/face/meridian_list.hpp"
#include "kov3/model/meridian_model.hpp"

namespace vantrel {

int runMeridianList(const CommandLine& line, const ProgramSetup& setup, std::ostream& log) {
    const std::string termDirectory = setup.termDirectory.value_or("");
    return runLoggingFailures(log, setup, [&] {
        const MeridianModel model(line.precise, termDirectory);
        const std::unique_ptr<JupiterAndSunSource> bodies =
            line.site ? setup.openJupiterAndSun(termDirectory) : nullptr;
        const observe::LocalZone zone = observe::LocalZone::named(line.zone);

        std::vector<face::MeridianRow> rows;
        for (const observe::UtSeconds t :
             face::meridianInstants(*line.meridiansFrom, *line.meridiansTo, line.meridianStep)) {
            std::optional<observe::SiteView> site;
            if (line.site) {
                site = observe::siteViewAt(*bodies, *line.site, t, line.limits);
                if (line.visibleOnly && !site->visible) {
                    continue;
                }
            }
            rows.push_back({t, model.source().at(observe::julianDay(t)), site});
            if (stopSignalReceived()) {
                log << "kov3: stopped; no list was written.\n";
                return failureExitStatus;
            }
        }
        std::ostringstream text;
        if (line.format == ListFormat::Csv) {
            face::writeMeridianCsv(text, rows, zone);
        } else {
            face::MeridianListFacts facts{*line.meridiansFrom, *line.meridiansTo,
                                          line.meridianStep,   model.source().modelName(),
                                          std::nullopt,        line.visibleOnly};
            if (line.site) {
                facts.site = line.site->describe();
            }
            face::writeMeridianText(text, facts, rows, zone);
        }
        writeProduct(line.output.value_or("-"), text.str(), rows.size(), "instants", log);
        return successExitStatus;
    });
}

}  // namespace vantrel
