// SPDX-License-Identifier: GPL-3.0-or-later
// The month's header facts from the shipped term files: observing windows,
// their refinement to the second, the elongation and the near-Sun note.
#include <gtest/gtest.h>

#include "ephem/angle_helpers.hpp"
#include "ephem/jupiter_and_sun.hpp"
#include "kov3/observe/month_facts.hpp"

namespace vantrel::observe {
namespace {

TermStore loadedStore() {
    TermStore store;
    store.openPlanetTerms(OBSERVE_TERM_FILE_DIR);
    store.loadPlanetTerms(3);
    store.loadPlanetTerms(5);
    return store;
}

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

}  // namespace
}  // namespace vantrel::observe
