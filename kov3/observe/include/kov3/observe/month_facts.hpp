// SPDX-License-Identifier: GPL-3.0-or-later
// The facts at the head of an observer's list: Jupiter's elongation from the
// Sun over the month, each night's observing window at the site, and when
// Jupiter is too near the Sun to be seen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ephem/term_store.hpp"
#include "kov3/observe/listed_event.hpp"
#include "kov3/observe/local_zone.hpp"
#include "kov3/observe/noted_configuration.hpp"
#include "kov3/observe/observer_site.hpp"

namespace vantrel::observe {

// Jupiter closer to the Sun than this, in degrees, is noted in the header.
inline constexpr double nearSunDeg = 15.0;

// A span of time when Jupiter is above and the Sun below the limits. A span
// running over the month's first or last instant is cut there and says so.
struct ObservingWindow {
    UtSeconds begin;
    UtSeconds end;
    bool cutAtMonthStart;
    bool cutAtMonthEnd;
};

// When Jupiter is within nearSunDeg of the Sun during the month.
struct SunProximity {
    UtSeconds first;  // the first and last minutes within the limit
    UtSeconds last;
    double closestDeg;
    UtSeconds closestAt;
};

struct MonthFacts {
    int year;
    int month;
    std::string mode;                  // the model's name: "analytical theory", "precise"
    std::optional<ObserverSite> site;  // empty: a list without a site
    VisibilityLimits limits;
    double elongationStartDeg;  // Jupiter's geocentric elongation at the month's start
    double elongationEndDeg;    // and at its end
    double elongationMinDeg;    // the extremes over the month (hourly)
    double elongationMaxDeg;
    std::vector<ObservingWindow> windows;  // in time order; empty without a site
    std::optional<SunProximity> nearSun;
    std::string modelHeading;  // the model and why it ran; empty: not said
    // With the Great Red Spot's transits: the longitude used, as its
    // describe() says it, and the spans in which the spot and a satellite's
    // shadow are on the disk together (within the windows with a site).
    std::optional<std::string> grsLongitude = std::nullopt;
    struct SpotWithShadow {
        UtSeconds begin;
        UtSeconds end;
        int satellite;
    };
    std::vector<SpotWithShadow> spotWithShadows = {};
    // The configurations the text list notes under their nights, in time
    // order, cut to the list's span; empty where none were asked for.
    std::vector<NotedConfiguration> configurations = {};
    // For a list over another span than one UT month: its name, first
    // instant and the first instant after it (the windows are cut at the
    // span's ends); empty for a month.
    std::string spanName = {};
    std::optional<UtSeconds> spanBegin = std::nullopt;
    std::optional<UtSeconds> spanEnd = std::nullopt;
};

// The month's first instant (day 1, 0h UT) and the first instant after it.
UtSeconds monthStart(int year, int month);
UtSeconds monthEnd(int year, int month);

// The header facts of a month of UT.
// Given:    the source of Jupiter's and the Sun's places (the run's model);
//           year and month; the mode's name; the site (or none) and the
//           visibility limits.
// Returned: the facts above. The windows are found at a 5-minute step and
//           their ends refined to the second by halving (a window shorter than
//           5 minutes can be missed); the elongation is sampled every hour and
//           the ends of the near-Sun span refined to the minute.
// Notes:    the instants are those of evaluating every 5 minutes and every
//           hour, but an instant is evaluated only where no earlier
//           evaluation proves its answer, the altitudes and the elongation
//           changing at most at the rates, and the elongation's cosine
//           curving at most at the bound, of steady_sky.hpp: a month at
//           Paris takes some 350 site evaluations (9500 for every instant),
//           and 5 to 30 of the elongation (750), summed in full without a
//           site and from the source's bounded places with one.
MonthFacts monthFacts(const JupiterAndSunSource& bodies, int year, int month, std::string mode,
                      const std::optional<ObserverSite>& site, const VisibilityLimits& limits);
// The same from a term store with the Earth and Jupiter loaded.
MonthFacts monthFacts(const TermStore& store, int year, int month, std::string mode,
                      const std::optional<ObserverSite>& site, const VisibilityLimits& limits);

// The same facts over any span [begin, end) of UT, named spanName; year and
// month are those of begin.
MonthFacts spanFacts(const JupiterAndSunSource& bodies, UtSeconds begin, UtSeconds end,
                     std::string spanName, std::string mode,
                     const std::optional<ObserverSite>& site, const VisibilityLimits& limits);

}  // namespace vantrel::observe
