// SPDX-License-Identifier: GPL-3.0-or-later
// The mutual events of a span, as the program's --mutual finds them.
#include "vantrel/mutual_events.hpp"

#include <cstdio>

#include "kov3/model/model_limits.hpp"
#include "library_errors.hpp"
#include "model_setup.hpp"
#include "observer_view.hpp"
#include "search_span.hpp"
#include "vantrel/error.hpp"

#ifdef VANTREL_API_HAVE_MUTUAL
#include "kov3/mutual/mutual_list.hpp"
#include "kov3/mutual/mutual_search.hpp"
#include "kov3/mutual/mutual_site_view.hpp"
#include "kov3/mutual/mutual_writers.hpp"
#include "kov3/observe/local_zone.hpp"
#include "kov3/states/worker_count.hpp"
#include "reference/month_window.hpp"
#endif

namespace vantrel {
namespace {

using std::chrono::sys_seconds;

// Turns a span of UTC instants into a list of mutual events. Span and site are checked first; then
// the ends become Julian Days for the search, and each event found is converted back to UTC
// seconds and, with a site, given its view. Search and conversion run inside translatingErrors, so
// their failures reach the caller as vantrel::error. A build without VANTREL_API_HAVE_MUTUAL makes
// the same checks and then throws.
constexpr std::string_view noMutualText =
    "this Vantrel was built without the mutual events, which need the Swiss Ephemeris and "
    "its JPL-based files: the analytical theory is hundreds of kilometres off in these years, "
    "too far for events minutes long. Install the Debian packages libswe-dev, swe-sat-data and "
    "swe-basic-data, then configure and build Vantrel again.";

void checkMutualSpan(sys_seconds begin, sys_seconds end) {
    checkSpan(begin, end, {preciseModeYears.first, preciseModeYears.last}, "the mutual events");
    const auto longest = std::chrono::days(static_cast<long>(longestMutualSpanDays));
    // A span of exactly the longest length passes; one second more is refused.
    if (end - begin > longest) {
        char held[64];
        // Days are counted as a double so that a part of a day shows in the message: 1100 days and
        // 6 hours prints as 1100.25.
        std::snprintf(
            held, sizeof held, "%.6g",
            std::chrono::duration<double, std::chrono::days::period>(end - begin).count());
        throw error(error::kind_type::input, "the span of the mutual events must hold at most " +
                                                 std::to_string(longestMutualSpanDays) +
                                                 " days; it holds " + held);
    }
}

#ifdef VANTREL_API_HAVE_MUTUAL

// The Julian Day of UT of an instant, as the program's --from and --to give
// the day at which a span begins.
double spanJulianDay(sys_seconds instant) {
    // Instants before 1970 are negative, so the day must be floored, not truncated. 1969-12-31
    // 18:00 is -21600 s: floor gives the day 1969-12-31 and leaves 18 hours, where truncation
    // would give 1970-01-01 and leave -6 hours.
    const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(instant);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss<std::chrono::seconds> inDay(instant - day);
    return civilToJD(
        static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
        static_cast<int>(unsigned(date.day())), static_cast<int>(inDay.hours().count()),
        static_cast<int>(inDay.minutes().count()), static_cast<double>(inDay.seconds().count()));
}

// Keeps an unset contact unset, so that the caller can tell it from a real instant.
std::optional<sys_seconds> optionalInstant(const std::optional<double>& jdUT) {
    if (!jdUT) {
        return std::nullopt;
    }
    return observe::utFromJulianDay(*jdUT);
}

MutualPhenomenon phenomenon(const vantrel::MutualEvent& event) {
    MutualPhenomenon found;
    found.begin = observe::utFromJulianDay(event.begin);
    found.maximum = observe::utFromJulianDay(event.maximum);
    found.end = observe::utFromJulianDay(event.end);
    // The umbra's contacts as the CSV gives them: eclipses that reach the umbra.
    if (event.kind == MutualKind::Eclipse && event.type != MutualType::Penumbral) {
        found.umbra_begin = optionalInstant(event.umbraBegin);
        found.umbra_end = optionalInstant(event.umbraEnd);
    }
    found.event = eventCode(event);
    found.type = std::string(1, typeLetter(event.type));
    found.magnitude = event.magnitude;
    found.flux_drop = event.lightLost;
    found.separation_arcsec = event.separationArcsec;
    found.jupiter_distance_radii = event.jupiterDistanceRadii;
    found.flags = flagWords(event);
    // Both second fields are filled under this one test, so the drop is not given without its
    // minimum.
    if (event.secondMinimum) {
        found.second_minimum = observe::utFromJulianDay(*event.secondMinimum);
        found.second_flux_drop = event.secondLightLost;
    }
    return found;
}

#endif

}  // namespace

std::vector<MutualPhenomenon> mutual_events(sys_seconds begin, sys_seconds end,
                                            const Options& options) {
    // The checks stand before the build's branch, so a bad span or site is reported as input even
    // where the search is not built in.
    checkMutualSpan(begin, end);
    std::optional<observe::ObserverSite> site;
    observe::VisibilityLimits limits;
    if (options.site) {
        site = checkedSite(*options.site);
        limits = checkedLimits(options.visibility);
    }
#ifdef VANTREL_API_HAVE_MUTUAL
    std::vector<MutualPhenomenon> found;
    translatingErrors(std::string(), [&] {
        MutualSearchSettings settings;
        // Read inside the translated call, so that a WorkerCountError becomes an error of kind
        // input.
        settings.threads = workerCountFromEnvironment();
        if (options.stop_requested) {
            settings.stopRequested = options.stop_requested;
        }
        std::vector<vantrel::MutualEvent> events;
        try {
            events = findMutualEvents(spanJulianDay(begin), spanJulianDay(end), settings);
        } catch (const MutualSearchStopped&) {
            // translatingErrors has no case of its own for MutualSearchStopped. Throwing
            // stoppedError() here gives it a vantrel::error, which it passes on with the kind
            // stopped.
            throw stoppedError();
        }
        // The site's view as the program's --mutual --site gives it: from the
        // files of the search, and seen only with both satellites in sunlight
        // and in front of or beside the disk.
        std::optional<SwissEphemeris> ephemeris;
        // Opened once, after the search, and shared by all the events; without a site it stays
        // unset and no view is made.
        if (site) {
            ephemeris.emplace(settings.ephemerisPath, PlanetFiles::Required);
        }
        for (const vantrel::MutualEvent& event : events) {
            MutualPhenomenon entry = phenomenon(event);
            if (ephemeris) {
                // The view is computed from the event's own Julian Day, not from the whole second
                // stored in entry.maximum.
                observe::SiteView view =
                    siteViewFromFiles(*ephemeris, *site, event.maximum, limits);
                // The first answer covers only the site's limits for the Sun and Jupiter;
                // mutualEventSeen combines it with the state of the two satellites. This must come
                // before observerView copies the flag into the entry.
                view.visible = mutualEventSeen(event, view.visible);
                entry.view = observerView(view);
            }
            found.push_back(std::move(entry));
        }
    });
    return found;
#else
    (void)limits;
    throw error(error::kind_type::data, std::string(noMutualText));
#endif
}

}  // namespace vantrel
