// SPDX-License-Identifier: GPL-3.0-or-later
// The central meridians and the Great Red Spot's transits, from the model the
// program's --meridians and --grs run on.
#include "vantrel/face.hpp"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "installed_data.hpp"
#include "kov3/face/grs_transits.hpp"
#include "kov3/model/grs_choice.hpp"
#include "kov3/model/meridian_model.hpp"
#include "kov3/observe/listed_event.hpp"
#include "kov3/observe/local_zone.hpp"
#include "library_errors.hpp"
#include "model_setup.hpp"
#include "observer_view.hpp"
#include "search_span.hpp"
#include "vantrel/error.hpp"

namespace vantrel {
namespace {

using std::chrono::sys_seconds;

// The theory's term files; the precise model reads none.
std::string meridianTermDirectory(const Options& options) {
    return options.model == Model::theory ? termFileDirectory(options) : std::string();
}

void checkLongitude(double longitudeDeg) {
    if (std::isfinite(longitudeDeg) && longitudeDeg >= 0.0 && longitudeDeg < 360.0) {
        return;
    }
    char text[160];
    std::snprintf(text, sizeof text,
                  "GRS longitude %g: expected a System II longitude in degrees from 0 to below "
                  "360, such as 294",
                  longitudeDeg);
    throw error(error::kind_type::input, text);
}

}  // namespace

CentralMeridians central_meridians(sys_seconds when, const Options& options) {
    checkSpan(when, when + std::chrono::seconds(1), modelYears(options.model),
              "the central meridians");
    requireModel(options.model);
    const std::string termDirectory = meridianTermDirectory(options);
    CentralMeridians found;
    translatingErrors(termDirectory, [&] {
        const MeridianModel model(options.model == Model::precise, termDirectory);
        const face::CentralMeridians at = model.source().at(observe::julianDay(when));
        found = {at.systemIDeg, at.systemIIDeg, at.systemIIIDeg};
    });
    return found;
}

MeridianSeries central_meridian_series(const std::vector<sys_seconds>& instants,
                                       const Options& options) {
    const YearRange years = modelYears(options.model);
    for (const sys_seconds when : instants) {
        checkSpan(when, when + std::chrono::seconds(1), years, "the central meridians");
    }
    std::optional<observe::ObserverSite> site;
    observe::VisibilityLimits limits;
    if (options.site) {
        site = checkedSite(*options.site);
        limits = checkedLimits(options.visibility);
    }
    requireModel(options.model);
    const std::string termDirectory = meridianTermDirectory(options);
    MeridianSeries found;
    translatingErrors(termDirectory, [&] {
        const MeridianModel model(options.model == Model::precise, termDirectory);
        std::unique_ptr<JupiterAndSunSource> bodies;
        if (site) {
            bodies = modelSources(options.model).openJupiterAndSun(termFileDirectory(options));
        }
        found.model = model.source().modelName();
        found.instants.reserve(instants.size());
        for (const sys_seconds when : instants) {
            const face::CentralMeridians at = model.source().at(observe::julianDay(when));
            MeridianInstant entry{when, {at.systemIDeg, at.systemIIDeg, at.systemIIIDeg}, {}};
            if (bodies) {
                entry.view = observerView(observe::siteViewAt(*bodies, *site, when, limits));
            }
            found.instants.push_back(entry);
            throwWhenStopped(options);
        }
    });
    return found;
}

std::vector<GrsTransit> grs_transits(sys_seconds begin, sys_seconds end,
                                     std::optional<double> longitude_deg, const Options& options) {
    checkSpan(begin, end, modelYears(options.model), "the GRS transits");
    if (longitude_deg) {
        checkLongitude(*longitude_deg);
    }
    requireModel(options.model);
    const std::string termDirectory = meridianTermDirectory(options);
    std::vector<GrsTransit> found;
    translatingErrors(termDirectory, [&] {
        // The spot's longitude by the program's own rule for --grs and
        // --grs-longitude L.
        GrsChoice choice;
        if (longitude_deg) {
            choice.longitude = GivenGrsLongitude{*longitude_deg, std::nullopt};
        }
        const face::GrsLongitude spot = grsLongitudeFor(choice, begin, libraryDataDirectory());
        const MeridianModel model(options.model == Model::precise, termDirectory);
        for (const face::GrsTransit& transit : face::grsTransits(
                 model.source(), spot, observe::julianDay(begin), observe::julianDay(end))) {
            const observe::ListedEvent event = observe::grsTransitEvent(
                observe::utFromJulianDay(transit.jdUT), transit.longitudeDeg);
            if (event.ut < end) {
                found.push_back({event.ut, transit.longitudeDeg});
            }
        }
    });
    return found;
}

}  // namespace vantrel
