// SPDX-License-Identifier: GPL-3.0-or-later
// The month's elongation, observing windows and near-Sun span.
#include "kov3/observe/month_facts.hpp"

#include <algorithm>
#include <functional>

#include "ephem/angle_helpers.hpp"
#include "ephem/jupiter_and_sun.hpp"

namespace vantrel::observe {

namespace {

using std::chrono::seconds;

constexpr seconds windowStep{300};
constexpr seconds elongationStep{3600};

// The first instant in (before, after] where the test gives `after`'s answer,
// to `resolution`; the test differs at the two ends.
UtSeconds changeInstant(UtSeconds before, UtSeconds after, seconds resolution,
                        const std::function<bool(UtSeconds)>& test) {
    const bool later = test(after);
    while (after - before > resolution) {
        const UtSeconds middle = before + (after - before) / 2;
        if (test(middle) == later) {
            after = middle;
        } else {
            before = middle;
        }
    }
    return after;
}

double elongationDeg(const JupiterAndSunSource& source, UtSeconds t) {
    const JupiterAndSun bodies = source.geocentric(julianDay(t));
    return angularSeparation(bodies.jupiter, bodies.sun) / degToRad;
}

std::vector<ObservingWindow> observingWindows(const JupiterAndSunSource& bodies,
                                              const ObserverSite& site,
                                              const VisibilityLimits& limits, UtSeconds start,
                                              UtSeconds end) {
    const auto observable = [&](UtSeconds t) {
        return siteViewAt(bodies, site, t, limits).visible;
    };
    std::vector<ObservingWindow> windows;
    bool open = observable(start);
    if (open) {
        windows.push_back(ObservingWindow{start, end, true, true});
    }
    for (UtSeconds t = start; t < end;) {
        const UtSeconds next = std::min(t + windowStep, end);
        const bool now = observable(next);
        if (now != open) {
            const UtSeconds change = changeInstant(t, next, seconds(1), observable);
            if (now) {
                windows.push_back(ObservingWindow{change, end, false, true});
            } else {
                windows.back().end = change;
                windows.back().cutAtMonthEnd = false;
            }
            open = now;
        }
        t = next;
    }
    return windows;
}

}  // namespace

UtSeconds monthStart(int year, int month) { return utInstant(year, month, 1); }

UtSeconds monthEnd(int year, int month) {
    return month == 12 ? utInstant(year + 1, 1, 1) : utInstant(year, month + 1, 1);
}

MonthFacts monthFacts(const TermStore& store, int year, int month, std::string mode,
                      const std::optional<ObserverSite>& site, const VisibilityLimits& limits) {
    return monthFacts(TermStoreJupiterAndSun(store), year, month, std::move(mode), site, limits);
}

MonthFacts monthFacts(const JupiterAndSunSource& bodies, int year, int month, std::string mode,
                      const std::optional<ObserverSite>& site, const VisibilityLimits& limits) {
    MonthFacts facts = spanFacts(bodies, monthStart(year, month), monthEnd(year, month), "",
                                 std::move(mode), site, limits);
    facts.spanBegin.reset();
    facts.spanEnd.reset();
    return facts;
}

MonthFacts spanFacts(const JupiterAndSunSource& bodies, UtSeconds start, UtSeconds end,
                     std::string spanName, std::string mode,
                     const std::optional<ObserverSite>& site, const VisibilityLimits& limits) {
    const std::chrono::year_month_day startDate{std::chrono::floor<std::chrono::days>(start)};
    MonthFacts facts{static_cast<int>(startDate.year()),
                     static_cast<int>(static_cast<unsigned>(startDate.month())),
                     std::move(mode),
                     site,
                     limits,
                     0.0,
                     0.0,
                     180.0,
                     0.0,
                     {},
                     {},
                     {}};
    facts.spanName = std::move(spanName);
    facts.spanBegin = start;
    facts.spanEnd = end;

    const auto nearSun = [&](UtSeconds t) { return elongationDeg(bodies, t) < nearSunDeg; };
    bool wasNear = false;
    UtSeconds previous = start;
    for (UtSeconds t = start;; t = std::min(t + elongationStep, end)) {
        const double e = elongationDeg(bodies, t);
        if (t == start) {
            facts.elongationStartDeg = e;
        }
        facts.elongationMinDeg = std::min(facts.elongationMinDeg, e);
        facts.elongationMaxDeg = std::max(facts.elongationMaxDeg, e);
        const bool near = e < nearSunDeg;
        if (near) {
            if (!facts.nearSun) {
                const UtSeconds first =
                    t == start ? start : changeInstant(previous, t, seconds(60), nearSun);
                facts.nearSun = SunProximity{first, t, e, t};
            }
            if (e < facts.nearSun->closestDeg) {
                facts.nearSun->closestDeg = e;
                facts.nearSun->closestAt = t;
            }
            facts.nearSun->last = t;
        } else if (wasNear) {
            // The last minute still near: one minute before the first one past it.
            facts.nearSun->last = changeInstant(previous, t, seconds(60), nearSun) - seconds(60);
        }
        wasNear = near;
        if (t == end) {
            facts.elongationEndDeg = e;
            break;
        }
        previous = t;
    }
    if (site) {
        facts.windows = observingWindows(bodies, *site, limits, start, end);
    }
    return facts;
}

}  // namespace vantrel::observe
