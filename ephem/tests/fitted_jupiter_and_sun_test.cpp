// SPDX-License-Identifier: GPL-3.0-or-later
// The fitted places of Jupiter and the Sun against the places summed in full:
// within their bound at instants asked for out of order across many spans, and
// the bound small enough to be of use.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "ephem/angle_helpers.hpp"
#include "ephem/constants.hpp"
#include "ephem/fitted_jupiter_and_sun.hpp"
#include "ephem/julian_day.hpp"

namespace vantrel {
namespace {

double apart(const SphericalPos& a, const SphericalPos& b) {
    const Vector3 p = sphericalToRect(a);
    const Vector3 q = sphericalToRect(b);
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) +
                     (p.z - q.z) * (p.z - q.z));
}

TEST(FittedJupiterAndSun, BoundedPlacesLieWithinTheirBoundOfTheFullSums) {
    TermStore store([](const std::string&) {});
    store.openPlanetTerms(EPHEM_TERM_FILE_DIR);
    store.loadPlanetTerms(jupiterPlanet);
    store.loadPlanetTerms(earthPlanet);
    const FittedJupiterAndSun source(store);
    // 200 days from the first of each year, far more spans of each planet
    // than are kept, asked for in random order so that spans are fitted
    // again after they were dropped. The bound of use: a view's angles to
    // 1e-7 degrees, some 8e-10 AU at the Sun's distance; it grows with |T|,
    // the series' rounding dominating.
    struct Case {
        int year;
        double largestBoundAU;
    };
    const Case cases[] = {
        {1800, 3e-10}, {1950, 1e-10}, {2024, 5e-11}, {2100, 1.5e-10}, {2199, 3e-10}};
    std::mt19937 random(29);
    std::uniform_real_distribution<double> day(0.0, 200.0);
    for (const Case& c : cases) {
        const double first = calendarToJD(CalendarDate{static_cast<int16_t>(c.year), 1, 1.0});
        double largest = 0.0;
        for (int n = 0; n < 300; ++n) {
            const double jd = first + day(random);
            SCOPED_TRACE("JD " + std::to_string(jd));
            const JupiterAndSun full = jupiterAndSunGeocentric(store, jd);
            const std::optional<BoundedJupiterAndSun> bounded = source.boundedGeocentric(jd);
            ASSERT_TRUE(bounded);
            EXPECT_EQ(bounded->places.T, full.T);
            EXPECT_LE(apart(bounded->places.jupiter, full.jupiter), bounded->jupiterBound);
            EXPECT_LE(apart(bounded->places.sun, full.sun), bounded->sunBound);
            largest = std::max({largest, bounded->jupiterBound, bounded->sunBound});
        }
        EXPECT_LT(largest, c.largestBoundAU) << c.year;
    }
}

}  // namespace
}  // namespace vantrel
