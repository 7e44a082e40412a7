// SPDX-License-Identifier: GPL-3.0-or-later
// The month's header facts from the shipped term files: observing windows,
// their refinement to the second, the elongation and the near-Sun note.
#include <gtest/gtest.h>

#include <functional>

#include "ephem/angle_helpers.hpp"
#include "ephem/fitted_jupiter_and_sun.hpp"
#include "ephem/jupiter_and_sun.hpp"
#include "kov3/observe/month_facts.hpp"
#include "shipped_planet_terms.hpp"

namespace vantrel::observe {
namespace {

bool observable(const TermStore& store, const ObserverSite& site, UtSeconds t) {
    return siteViewAt(store, site, t, VisibilityLimits{}).visible;
}

TEST(MonthFacts, EveningWindowsAtParisInMarch2024) {
    // Jupiter was an evening object in March 2024 (conjunction 2024 May 18,
    // Astronomical Almanac): one window each evening, starting at dusk.
    const TermStore store = loadedStore();
    const ObserverSite paris{48.853, 2.3499, 35.0};
    const MonthFacts facts = monthFacts(store, 2024, 3, "default", paris, VisibilityLimits{});
    ASSERT_GE(facts.windows.size(), 30u);
    ASSERT_LE(facts.windows.size(), 31u);
    for (const ObservingWindow& w : facts.windows) {
        EXPECT_LT(w.begin, w.end);
        EXPECT_FALSE(w.cutAtMonthStart || w.cutAtMonthEnd);
        // Refined to the second: observable at its first second, not just before,
        // and no longer at its end.
        EXPECT_TRUE(observable(store, paris, w.begin)) << formatUtc(w.begin);
        EXPECT_FALSE(observable(store, paris, w.begin - std::chrono::seconds(1)))
            << formatUtc(w.begin);
        EXPECT_FALSE(observable(store, paris, w.end)) << formatUtc(w.end);
        EXPECT_TRUE(observable(store, paris, w.end - std::chrono::seconds(1))) << formatUtc(w.end);
        // Evening: begins between 17 and 20 h UT, lasts 1 to 5 hours.
        const auto hour =
            (w.begin - std::chrono::floor<std::chrono::days>(w.begin)) / std::chrono::hours(1);
        EXPECT_GE(hour, 17) << formatUtc(w.begin);
        EXPECT_LE(hour, 19) << formatUtc(w.begin);
        EXPECT_GE(w.end - w.begin, std::chrono::hours(1));
        EXPECT_LE(w.end - w.begin, std::chrono::hours(5));
    }
    // Elongation shrinking over the month, never near the Sun. Expected values
    // from the Swiss Ephemeris (swe_calc_ut, apparent places): 60.429 degrees on
    // March 1, 0h UT, 35.609 on April 1; aberration alone accounts for 0.01.
    EXPECT_GT(facts.elongationStartDeg, facts.elongationEndDeg);
    EXPECT_NEAR(facts.elongationStartDeg, 60.429, 0.02);
    EXPECT_NEAR(facts.elongationEndDeg, 35.609, 0.02);
    EXPECT_EQ(facts.elongationMaxDeg, facts.elongationStartDeg);
    EXPECT_FALSE(facts.nearSun);
}

TEST(MonthFacts, NoWindowInTheMidnightSunAndNearConjunction) {
    const TermStore store = loadedStore();
    // Tromso in June: the Sun never goes below -6 degrees.
    const MonthFacts tromso =
        monthFacts(store, 2024, 6, "default", ObserverSite{69.65, 18.96, 10.0}, VisibilityLimits{});
    EXPECT_TRUE(tromso.windows.empty());
    // May 2024 holds the conjunction of May 18: Jupiter within 15 degrees all
    // month (it is about 16 degrees away at the start), closest near the 18th.
    const MonthFacts may = monthFacts(store, 2024, 5, "default", std::nullopt, VisibilityLimits{});
    ASSERT_TRUE(may.nearSun);
    EXPECT_LT(may.nearSun->closestDeg, 1.5);
    EXPECT_LE(std::chrono::abs(may.nearSun->closestAt - utInstant(2024, 5, 18, 12)),
              std::chrono::hours(36));
    EXPECT_TRUE(may.windows.empty());
    // The span's ends are where the elongation crosses 15 degrees, to the minute.
    const auto elongation = [&](UtSeconds t) {
        const JupiterAndSun b = jupiterAndSunGeocentric(store, julianDay(t));
        return angularSeparation(b.jupiter, b.sun) / degToRad;
    };
    const UtSeconds first = may.nearSun->first;
    const UtSeconds last = may.nearSun->last;
    EXPECT_LT(elongation(first), nearSunDeg);
    EXPECT_LT(elongation(last), nearSunDeg);
    if (first > monthStart(2024, 5)) {
        EXPECT_GE(elongation(first - std::chrono::minutes(1)), nearSunDeg);
    }
    if (last < monthEnd(2024, 5)) {
        EXPECT_GE(elongation(last + std::chrono::minutes(1)), nearSunDeg);
    }
}

// The facts as found with every instant the searches ask about evaluated:
// each 5 minutes (the windows) and each hour (the elongation), the changes
// halved to the second and the minute. The program must give the very same.
UtSeconds halvedChange(UtSeconds before, UtSeconds after, std::chrono::seconds resolution,
                       const std::function<bool(UtSeconds)>& test) {
    const bool later = test(after);
    while (after - before > resolution) {
        const UtSeconds middle = before + (after - before) / 2;
        (test(middle) == later ? after : before) = middle;
    }
    return after;
}

MonthFacts everyInstantFacts(const TermStore& store, UtSeconds start, UtSeconds end,
                             const std::optional<ObserverSite>& site) {
    using std::chrono::seconds;
    MonthFacts facts{0, 0, "", site, VisibilityLimits{}, 0.0, 0.0, 180.0, 0.0, {}, {}, {}};
    const auto elongation = [&](UtSeconds t) {
        const JupiterAndSun b = jupiterAndSunGeocentric(store, julianDay(t));
        return angularSeparation(b.jupiter, b.sun) / degToRad;
    };
    const auto near = [&](UtSeconds t) { return elongation(t) < nearSunDeg; };
    bool wasNear = false;
    UtSeconds previous = start;
    for (UtSeconds t = start;; t = std::min(t + std::chrono::hours(1), end)) {
        const double e = elongation(t);
        facts.elongationStartDeg = t == start ? e : facts.elongationStartDeg;
        facts.elongationMinDeg = std::min(facts.elongationMinDeg, e);
        facts.elongationMaxDeg = std::max(facts.elongationMaxDeg, e);
        if (e < nearSunDeg) {
            if (!facts.nearSun) {
                const UtSeconds first =
                    t == start ? start : halvedChange(previous, t, seconds(60), near);
                facts.nearSun = SunProximity{first, t, e, t};
            }
            if (e < facts.nearSun->closestDeg) {
                facts.nearSun->closestDeg = e;
                facts.nearSun->closestAt = t;
            }
            facts.nearSun->last = t;
        } else if (wasNear) {
            facts.nearSun->last = halvedChange(previous, t, seconds(60), near) - seconds(60);
        }
        wasNear = e < nearSunDeg;
        if (t == end) {
            facts.elongationEndDeg = e;
            break;
        }
        previous = t;
    }
    if (!site) {
        return facts;
    }
    const auto seen = [&](UtSeconds t) { return observable(store, *site, t); };
    bool open = seen(start);
    if (open) {
        facts.windows.push_back(ObservingWindow{start, end, true, true});
    }
    for (UtSeconds t = start; t < end;) {
        const UtSeconds next = std::min(t + std::chrono::minutes(5), end);
        const bool now = seen(next);
        if (now != open) {
            const UtSeconds change = halvedChange(t, next, seconds(1), seen);
            if (now) {
                facts.windows.push_back(ObservingWindow{change, end, false, true});
            } else {
                facts.windows.back().end = change;
                facts.windows.back().cutAtMonthEnd = false;
            }
            open = now;
        }
        t = next;
    }
    return facts;
}

TEST(MonthFacts, SameAsWithEveryInstantEvaluated) {
    const TermStore store = loadedStore();
    struct Case {
        const char* what;
        UtSeconds start;
        UtSeconds end;
        std::optional<ObserverSite> site;
    };
    const Case cases[] = {
        {"Paris, local days of March 2024", utInstant(2024, 2, 29, 23), utInstant(2024, 3, 31, 22),
         ObserverSite{48.853, 2.35, 35.0}},
        {"Sydney, May 2024 (conjunction)", monthStart(2024, 5), monthEnd(2024, 5),
         ObserverSite{-33.87, 151.21, 50.0}},
        {"Tromso, December 2024 (polar night, opposition)", monthStart(2024, 12),
         monthEnd(2024, 12), ObserverSite{69.65, 18.96, 10.0}},
        {"Quito, November 2023 (opposition)", monthStart(2023, 11), monthEnd(2023, 11),
         ObserverSite{-0.18, -78.47, 2850.0}},
        {"no site, June 2024 (leaving the Sun)", monthStart(2024, 6), monthEnd(2024, 6),
         std::nullopt},
        {"no site, April 1850", monthStart(1850, 4), monthEnd(1850, 4), std::nullopt},
    };
    // The places summed in full at each instant, and from fits where their
    // bound decides.
    const TermStoreJupiterAndSun summed(store);
    const FittedJupiterAndSun fitted(store);
    const JupiterAndSunSource* const sources[] = {&summed, &fitted};
    for (const Case& c : cases) {
        const MonthFacts expected = everyInstantFacts(store, c.start, c.end, c.site);
        for (const JupiterAndSunSource* source : sources) {
            const MonthFacts found =
                spanFacts(*source, c.start, c.end, "", "", c.site, VisibilityLimits{});
            EXPECT_EQ(found.elongationStartDeg, expected.elongationStartDeg) << c.what;
            EXPECT_EQ(found.elongationEndDeg, expected.elongationEndDeg) << c.what;
            EXPECT_EQ(found.elongationMinDeg, expected.elongationMinDeg) << c.what;
            EXPECT_EQ(found.elongationMaxDeg, expected.elongationMaxDeg) << c.what;
            ASSERT_EQ(found.nearSun.has_value(), expected.nearSun.has_value()) << c.what;
            if (expected.nearSun) {
                EXPECT_EQ(found.nearSun->first, expected.nearSun->first) << c.what;
                EXPECT_EQ(found.nearSun->last, expected.nearSun->last) << c.what;
                EXPECT_EQ(found.nearSun->closestDeg, expected.nearSun->closestDeg) << c.what;
                EXPECT_EQ(found.nearSun->closestAt, expected.nearSun->closestAt) << c.what;
            }
            ASSERT_EQ(found.windows.size(), expected.windows.size()) << c.what;
            for (std::size_t i = 0; i < found.windows.size(); ++i) {
                const ObservingWindow& f = found.windows[i];
                const ObservingWindow& e = expected.windows[i];
                EXPECT_EQ(f.begin, e.begin) << c.what << ", window " << i;
                EXPECT_EQ(f.end, e.end) << c.what << ", window " << i;
                EXPECT_EQ(f.cutAtMonthStart, e.cutAtMonthStart) << c.what << ", window " << i;
                EXPECT_EQ(f.cutAtMonthEnd, e.cutAtMonthEnd) << c.what << ", window " << i;
            }
        }
    }
}

}  // namespace
}  // namespace vantrel::observe
