// SPDX-License-Identifier: GPL-3.0-or-later
// The central meridians and the Great Red Spot's transits, from the model the
// program's --meridians and --grs run on.
#include "vantrel/face.hpp"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "ephem/constants.hpp"
#include "ephem/time_units.hpp"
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

using std::chrono::duration;
using std::chrono::sys_seconds;
using std::chrono::sys_time;

// The theory's term files; the precise model reads none.
std::string meridianTermDirectory(const Options& options) {
    return options.model == Model::theory ? termFileDirectory(options) : std::string();
}

// The range is half-open, so 0 passes and 360 is refused; a caller who means 360 must give 0. NaN
// and the infinities are refused too, and the value is never wrapped into the range.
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

// Both ends are allowed here, unlike the longitude's range: -30 and 30 pass, 30.5 throws an input
// error.
void checkDrift(double driftDegPerMonth) {
    if (std::isfinite(driftDegPerMonth) && driftDegPerMonth >= -30.0 && driftDegPerMonth <= 30.0) {
        return;
    }
    char text[160];
    std::snprintf(text, sizeof text,
                  "GRS drift %g: expected degrees of System II per month from -30 to 30",
                  driftDegPerMonth);
    throw error(error::kind_type::input, text);
}

}  // namespace

CentralMeridians central_meridians(sys_seconds when, const Options& options) {
    // checkSpan takes a span, so the single instant is passed as the one second that begins at it.
    checkSpan(when, when + std::chrono::seconds(1), modelYears(options.model),
              "the central meridians");
    requireModel(options.model);
    const std::string termDirectory = meridianTermDirectory(options);
    CentralMeridians found;
    // The lambda fills found by reference, so the result outlives the model, which is closed when
    // the lambda ends.
    translatingErrors(termDirectory, [&] {
        const MeridianModel model(options.model == Model::precise, termDirectory);
        const face::CentralMeridians at = model.source().at(observe::julianDay(when));
        found = {at.systemIDeg, at.systemIIDeg, at.systemIIIDeg};
    });
    return found;
}

// Entries come back in the order of the instants given, repeats included; an empty list still
// opens the model and returns its name with no entries.
MeridianSeries central_meridian_series(const std::vector<sys_seconds>& instants,
                                       const Options& options) {
    const YearRange years = modelYears(options.model);
    // Every instant is checked before a model is opened, so one bad instant fails the whole call
    // before anything is computed.
    for (const sys_seconds when : instants) {
        checkSpan(when, when + std::chrono::seconds(1), years, "the central meridians");
    }
    std::optional<observe::ObserverSite> site;
    observe::VisibilityLimits limits;
    // The visibility limits are checked only when a site is given; without one they go unused.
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
            // This asks termFileDirectory directly, because termDirectory is an empty string when
            // the precise model is chosen.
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
            // The stop request is looked at once per instant, after its entry is stored. A throw
            // here leaves the function, so the entries already computed are lost.
            throwWhenStopped(options);
        }
    });
    return found;
}

GrsTransitSeries grs_transit_series(sys_seconds begin, sys_seconds end, const GrsSpot& spot,
                                    const Options& options) {
    checkSpan(begin, end, modelYears(options.model), "the GRS transits");
    if (spot.longitude_deg) {
        checkLongitude(*spot.longitude_deg);
    }
    if (spot.drift_deg_per_month) {
        checkDrift(*spot.drift_deg_per_month);
    }
    requireModel(options.model);
    const std::string termDirectory = meridianTermDirectory(options);
    GrsTransitSeries found;
    translatingErrors(termDirectory, [&] {
        // The drift is handed on whether or not the caller gave a longitude; the longitude stays
        // unset unless one was given.
        GrsChoice choice{spot.table, std::nullopt, spot.drift_deg_per_month};
        if (spot.longitude_deg) {
            choice.longitude = GivenGrsLongitude{*spot.longitude_deg, spot.longitude_at};
        }
        // The spot's longitude is settled for the start of the span, and inside the lambda, so
        // that a failure to read its data passes through translatingErrors as the model's failures
        // do.
        const face::GrsLongitude longitude = grsLongitudeFor(choice, begin, libraryDataDirectory());
        found.longitude = longitude.describe();
        const MeridianModel model(options.model == Model::precise, termDirectory);
        for (const face::GrsTransit& transit : face::grsTransits(
                 model.source(), longitude, observe::julianDay(begin), observe::julianDay(end))) {
            const observe::ListedEvent event = observe::grsTransitEvent(
                observe::utFromJulianDay(transit.jdUT), transit.longitudeDeg);
            // Each transit carries the listed time and also the unrounded moment, in fractional
            // seconds since 1970. Julian day 2440588.0, for example, is 0.5 day past the epoch's
            // 2440587.5, which gives 43200 s, noon on 1 January 1970.
            found.transits.push_back({event.ut, transit.longitudeDeg,
                                      sys_time<duration<double>>(duration<double>(
                                          (transit.jdUT - unixEpochJulianDay) * secondsPerDay))});
        }
    });
    return found;
}

// Runs grs_transit_series with the spot's table and drift left at their defaults, and keeps only
// the transits.
std::vector<GrsTransit> grs_transits(sys_seconds begin, sys_seconds end,
                                     std::optional<double> longitude_deg, const Options& options) {
    GrsSpot spot;
    spot.longitude_deg = longitude_deg;
    std::vector<GrsTransit> found = grs_transit_series(begin, end, spot, options).transits;
    // The end is exclusive here: with an end of 12:00:00 a transit timed 12:00:00 is dropped and
    // one at 11:59:59 stays. grs_transit_series does no such trimming, so its list can hold an
    // entry this one lacks.
    std::erase_if(found, [end](const GrsTransit& transit) { return transit.time >= end; });
    return found;
}

}  // namespace vantrel
