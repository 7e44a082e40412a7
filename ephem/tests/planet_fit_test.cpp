// SPDX-License-Identifier: GPL-3.0-or-later
// The fitted planets against the summed series: the proved bound holds, on the
// shipped terms over the accepted years and on a fixture whose one fast term
// the ten nodes cannot follow, and is small enough to be of use.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "ephem/angle_helpers.hpp"
#include "ephem/constants.hpp"
#include "ephem/planet_fit.hpp"
#include "ephem/planet_position.hpp"
#include "term_file_fixture.hpp"

namespace vantrel {
namespace {

using term_fixture::FixturePlanet;
using term_fixture::layoutIndex;
using term_fixture::TermFileFixture;

const std::string termDirectory = EPHEM_TERM_FILE_DIR;
constexpr int samples = 997;  // instants checked per span

// The largest difference of each coordinate over the span, the longitudes
// compared modulo 2pi, as a fraction of the fit's bound.
std::array<double, 3> usedBound(const TermStore& store, int16_t planet, double start,
                                double spanCenturies) {
    const PlanetFit fit = fitPlanet(store, planet, start, start + spanCenturies);
    std::array<double, 3> used{};
    for (int n = 0; n <= samples; ++n) {
        const double T = start + spanCenturies * n / samples;
        const SphericalPos fitted = fittedPosition(fit, T);
        const SphericalPos summed = heliocentricPosition(store, planet, T);
        const double turns = std::round((fitted.lon - summed.lon) / twoPi);
        const std::array<double, 3> gap = {std::fabs(fitted.lon - twoPi * turns - summed.lon),
                                           std::fabs(fitted.lat - summed.lat),
                                           std::fabs(fitted.radius - summed.radius)};
        for (int c = 0; c < 3; ++c) {
            used[c] = std::max(used[c], gap[c] / fit.bounds[c]);
        }
    }
    return used;
}

// Spans starting in the years 0, 1000, 1800, 2000 (across J2000), 2024, 2200,
// 5000 and 9999, the ends of the dialogue's years and between.
constexpr std::array<double, 8> spanStarts = {-20.0, -10.0, -2.0, -16.0 / daysPerJulianCentury,
                                              0.24,  2.0,   30.0, 79.99};

// A planet fitted over spans of a given length: the bound holds at every
// instant checked, and where it is put to use it is small: the place (the
// radius times the angles' bounds plus the radius's bound) to far better than
// the 3.6e-7 AU of distance one step of the light time's single precision
// spans, and than the 1e-9 AU beyond which an Earth fit is not used.
struct FittedSpans {
    int16_t planet;
    double spanDays;
    double largestRadius;  // AU
    double usedWithin;     // |T| up to which the fit is of use, centuries
    double placeLimit;     // AU
};

TEST(PlanetFit, BoundHoldsForTheShippedEarthAndJupiter) {
    TermStore store([](const std::string&) {});
    store.openPlanetTerms(termDirectory);
    store.loadPlanetTerms(jupiterPlanet);
    store.loadPlanetTerms(earthPlanet);
    const FittedSpans cases[] = {
        {jupiterPlanet, 32.0, 5.5, 80.0, 3e-9},  // spans of the light time and the views
        {earthPlanet, 2.0, 1.02, 20.0, 1e-9},    // the Earth's spans, of use from 0 to 4000
        {earthPlanet, 32.0, 1.02, 0.0, 0.0},     // too long for the Earth: the bound still holds
    };
    for (const FittedSpans& c : cases) {
        const double span = c.spanDays / daysPerJulianCentury;
        for (const double start : spanStarts) {
            SCOPED_TRACE("planet " + std::to_string(c.planet) + ", " + std::to_string(c.spanDays) +
                         " days from T = " + std::to_string(start));
            const std::array<double, 3> used = usedBound(store, c.planet, start, span);
            for (int k = 0; k < 3; ++k) {
                EXPECT_LE(used[k], 1.0) << "coordinate " << k;
            }
            if (std::fabs(start) <= c.usedWithin) {
                const PlanetFit fit = fitPlanet(store, c.planet, start, start + span);
                EXPECT_LT(c.largestRadius * 2.0 * (fit.bounds[0] + fit.bounds[1]) + fit.bounds[2],
                          c.placeLimit)
                    << "AU";
            }
        }
    }
}

TEST(PlanetFit, BoundCoversATermTheNodesCannotFollow) {
    // One slow and one fast term in each coordinate: the fast one turns about
    // four times over the span, far beyond what ten nodes interpolate, so the
    // remainder dominates and must still be covered.
    const double spanCenturies = 32.0 / daysPerJulianCentury;
    const double fast = 4.0 * twoPi / (spanCenturies / 10.0);  // radians per millennium
    std::vector<PlanetTerm> terms;
    FixturePlanet planet{jupiterPlanet, 0, {}};
    for (int coordinate = 0; coordinate < 3; ++coordinate) {
        planet.counts[6 * coordinate] = 2;
        terms.push_back({coordinate == 2 ? 5.2 : 0.6, 0.3, 529.69});
        terms.push_back({1e-6, 1.0, fast});
    }
    TermFileFixture files;
    files.writeIndex(layoutIndex({planet}));
    files.writeTerms(terms);
    TermStore store;
    store.openPlanetTerms(files.prefix());
    store.loadPlanetTerms(jupiterPlanet);

    const std::array<double, 3> used = usedBound(store, jupiterPlanet, 0.24, spanCenturies);
    for (int c = 0; c < 3; ++c) {
        EXPECT_LE(used[c], 1.0) << "coordinate " << c;
        // The error is real, not rounding: a good share of the bound is used.
        EXPECT_GT(used[c], 1e-3) << "coordinate " << c;
    }
}

}  // namespace
}  // namespace vantrel
