// SPDX-License-Identifier: GPL-3.0-or-later
// The view the lists show, from the fitted places: the same to one and to two
// decimals and the same visibility as the full sums' view at every instant,
// and the rounding edges it must keep clear of.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "ephem/fitted_jupiter_and_sun.hpp"
#include "kov3/observe/bounded_site_view.hpp"
#include "shipped_planet_terms.hpp"

namespace vantrel::observe {
namespace {

TEST(BoundedSiteView, PrintsAlikeOnlyClearOfEveryRoundingEdge) {
    struct Case {
        double value;
        double bound;
        bool alike;
    };
    const Case cases[] = {
        {12.3437, 1e-6, true},      {12.3475, 1e-4, true},         // between the edges of both
        {12.345, 1e-9, false},      {12.3450000001, 1e-9, false},  // an edge of two decimals
        {12.35, 1e-9, false},       {12.2499999999, 1e-9, false},  // edges of one decimal
        {-0.0000001, 1e-6, false},  {0.0000001, 1e-6, false},      // the sign of zero
        {359.9999999, 1e-6, false}, {0.0, 0.0, false},             // the azimuth's turn
        {-6.0012, 1e-6, true},      {-6.0012, 0.01, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printsAlike(c.value, c.bound), c.alike) << c.value << " within " << c.bound;
    }
}

std::string printed(const SiteView& v) {
    char text[160];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f %.1f %.1f %.1f %d", v.jupiterAltitudeDeg,
                  v.jupiterAzimuthDeg, v.sunAltitudeDeg, v.jupiterAltitudeDeg, v.jupiterAzimuthDeg,
                  v.sunAltitudeDeg, v.visible ? 1 : 0);
    return text;
}

TEST(BoundedSiteView, ShownViewPrintsAsTheFullSumsView) {
    const TermStore store = loadedStore();
    const FittedJupiterAndSun fitted(store);
    const TermStoreJupiterAndSun full(store);
    // Sites where the Sun and Jupiter pass near the zenith and the nadir
    // (Quito), a polar one, and Paris with limits of its own; every 7 minutes
    // 13 seconds over a month, so that many values fall near an edge.
    struct Case {
        const char* what;
        ObserverSite site;
        VisibilityLimits limits;
        UtSeconds start;
    };
    const Case cases[] = {
        {"Paris", {48.853, 2.35, 35.0}, {-6.0, 5.0}, utInstant(2024, 3, 1)},
        {"Paris, own limits", {48.853, 2.35, 35.0}, {-12.5, 20.25}, utInstant(2024, 3, 1)},
        {"Quito, opposition", {-0.18, -78.47, 2850.0}, {-6.0, 5.0}, utInstant(2023, 11, 1)},
        {"Tromso, polar night", {69.65, 18.96, 10.0}, {-6.0, 5.0}, utInstant(2024, 12, 1)},
        {"Sydney, 1850", {-33.87, 151.21, 50.0}, {-6.0, 5.0}, utInstant(1850, 4, 1)},
    };
    for (const Case& c : cases) {
        for (int n = 0; n < 31 * 200; ++n) {
            const UtSeconds t = c.start + std::chrono::seconds(433L * n);
            const SiteView expected = siteViewAt(full, c.site, t, c.limits);
            const SiteView shown = shownSiteViewAt(fitted, c.site, t, c.limits);
            ASSERT_EQ(printed(shown), printed(expected)) << c.what << " at " << formatUtc(t);
            ASSERT_NEAR(shown.jupiterAzimuthDeg, expected.jupiterAzimuthDeg, 1e-7) << c.what;
        }
    }
}

TEST(BoundedSiteView, SourceWithoutBoundedPlacesOrWithALooseBoundGivesTheFullSums) {
    const TermStore store = loadedStore();
    // Places off by a thousandth of a radian, honestly bounded: too loose to
    // show, so the full sums decide.
    class LooseSource final : public JupiterAndSunSource {
      public:
        explicit LooseSource(const TermStore& store) : store_(store) {}
        JupiterAndSun geocentric(double jdUT) const override {
            return jupiterAndSunGeocentric(store_, jdUT);
        }
        std::optional<BoundedJupiterAndSun> boundedGeocentric(double jdUT) const override {
            JupiterAndSun places = geocentric(jdUT);
            places.jupiter.lon += 1e-3;
            places.sun.lat += 1e-3;
            return BoundedJupiterAndSun{places, 1e-3 * 6.5, 1e-3 * 1.02};
        }

      private:
        const TermStore& store_;
    };
    const LooseSource loose(store);
    const TermStoreJupiterAndSun full(store);
    const ObserverSite paris{48.853, 2.35, 35.0};
    for (int hour = 0; hour < 48; ++hour) {
        const UtSeconds t = utInstant(2024, 3, 1) + std::chrono::hours(hour);
        const SiteView expected = siteViewAt(full, paris, t, VisibilityLimits{});
        for (const JupiterAndSunSource* source : {static_cast<const JupiterAndSunSource*>(&loose),
                                                  static_cast<const JupiterAndSunSource*>(&full)}) {
            const SiteView shown = shownSiteViewAt(*source, paris, t, VisibilityLimits{});
            EXPECT_EQ(shown.jupiterAltitudeDeg, expected.jupiterAltitudeDeg);
            EXPECT_EQ(shown.jupiterAzimuthDeg, expected.jupiterAzimuthDeg);
            EXPECT_EQ(shown.sunAltitudeDeg, expected.sunAltitudeDeg);
        }
    }
}

}  // namespace
}  // namespace vantrel::observe
