// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/meridian_list.hpp"

#include <memory>
#include <sstream>

#include "ephem/term_store.hpp"
#include "kov3/console/stop_signals.hpp"
#include "kov3/face/meridian_list.hpp"
#include "kov3/states/satellite_geometry.hpp"

#ifdef VANTREL_HAVE_PRECISE_MERIDIANS
#include "kov3/face/precise_meridians.hpp"
#endif

namespace vantrel {
namespace {

// The model the run names, with what it needs kept alive beside it.
struct MeridianModel {
    std::unique_ptr<TermStore> terms;
#ifdef VANTREL_HAVE_PRECISE_MERIDIANS
    std::unique_ptr<SwissEphemeris> ephemeris;
#endif
    std::unique_ptr<face::MeridianSource> source;
};

MeridianModel openModel(const CommandLine& line, const TermStore& terms) {
    MeridianModel model;
#ifdef VANTREL_HAVE_PRECISE_MERIDIANS
    if (line.precise) {
        model.ephemeris =
            std::make_unique<SwissEphemeris>(defaultEphemerisPath, PlanetFiles::Required);
        model.source = std::make_unique<face::PreciseMeridians>(*model.ephemeris);
        return model;
    }
#else
    if (line.precise) {
        throw std::logic_error("this kov3 was built without the precise mode (no Swiss Ephemeris)");
    }
#endif
    model.source = std::make_unique<face::TheoryMeridians>(terms);
    return model;
}

}  // namespace

bool preciseMeridiansBuiltIn() {
#ifdef VANTREL_HAVE_PRECISE_MERIDIANS
    return true;
#else
    return false;
#endif
}

int runMeridianList(const CommandLine& line, const ProgramSetup& setup, std::ostream& log) {
    const std::string termDirectory = setup.termDirectory.value_or("");
    return runLoggingFailures(log, setup, [&] {
        GeometryState planets{TermStore([](const std::string&) {}), ArgumentStore{}};
        loadSweepTerms(planets, termDirectory);
        const MeridianModel model = openModel(line, planets.terms);
        const observe::LocalZone zone = observe::LocalZone::named(line.zone);

        std::vector<face::MeridianRow> rows;
        for (const observe::UtSeconds t :
             face::meridianInstants(*line.meridiansFrom, *line.meridiansTo, line.meridianStep)) {
            std::optional<observe::SiteView> site;
            if (line.site) {
                site = observe::siteViewAt(planets.terms, *line.site, t, line.limits);
                if (line.visibleOnly && !site->visible) {
                    continue;
                }
            }
            rows.push_back({t, model.source->at(observe::julianDay(t)), site});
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
                                          line.meridianStep,   model.source->modelName(),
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
