// SPDX-License-Identifier: GPL-3.0-or-later
// Heliocentric sums from a tiny term store, and geocentric positions by the
// difference of rectangular vectors.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "ephem/angle_helpers.hpp"
#include "ephem/planet_position.hpp"
#include "term_file_fixture.hpp"

namespace vantrel {
namespace {

using term_fixture::FixturePlanet;
using term_fixture::layoutIndex;
using term_fixture::TermFileFixture;

// The fixture's index, the load and the queries all use this one number, so the terms written are
// the ones summed.
constexpr int16_t jupiter = 5;
constexpr double arcsecond = pi / (180.0 * 3600.0);  // radians
// About 4.8e-12 radians: room for rounding in double precision, yet far below the smallest
// amplitude in these tests.
constexpr double angleTolerance = 1e-6 * arcsecond;
constexpr double distanceTolerance = 1e-12;  // AU, about 0.15 m

// Loads Jupiter's blocks from the terms given per block (block order:
// longitude powers 0 to 5, latitude 0 to 5, radius vector 0 to 5).
void loadJupiter(TermStore& store, const TermFileFixture& files,
                 const std::array<std::vector<PlanetTerm>, 18>& blocks) {
    // The counts and the terms are laid out in the same block order, because the term list itself
    // carries no block boundaries. An empty block adds a count of 0 and no terms, so the blocks
    // after it keep their places.
    FixturePlanet planet{jupiter, 0, {}};
    std::vector<PlanetTerm> terms;
    for (int b = 0; b < 18; ++b) {
        planet.counts[b] = static_cast<int16_t>(blocks[b].size());
        terms.insert(terms.end(), blocks[b].begin(), blocks[b].end());
    }
    files.writeIndex(layoutIndex({planet}));
    files.writeTerms(terms);
    // The store opens by the fixture's prefix, so both files have to be written before this call.
    store.openPlanetTerms(files.prefix());
    store.loadPlanetTerms(jupiter);
}

TEST(PlanetPosition, HeliocentricSums) {
    // Terms {amplitude, phase, frequency}. Expected values by hand computation
    // of sum over j of tau^j * sum of amplitude * cos(frequency * tau + phase).
    std::array<std::vector<PlanetTerm>, 18> blocks{};
    // A block's index is 6 * coordinate + power, so 8 is latitude with tau^2 and 15 is radius
    // vector with tau^3. Blocks not set here stay empty and add nothing.
    blocks[0] = {{1.5, 0.0, 100.0}, {0.25, pi / 3, 50.0}};    // longitude, power 0
    blocks[1] = {{20.0, 0.5, 2.0}};                           // longitude, power 1
    blocks[6] = {{0.01, pi, 3.0}};                            // latitude, power 0
    // The phase of pi turns the amplitude negative at T = 0: 0.01 * cos(pi) = -0.01.
    blocks[8] = {{0.3, 0.0, 0.0}};                            // latitude, power 2
    blocks[12] = {{5.2, 0.0, 10.0}, {0.1, 2 * pi / 3, 7.0}};  // radius vector, power 0
    // 'Phase and frequency 0 make the cosine 1, leaving a bare power of tau: at tau = -0.2 this
    // adds 0.3 * 0.04 = 0.012.
    blocks[15] = {{1.0, 0.0, 0.0}};                           // radius vector, power 3
    TermFileFixture files;
    TermStore store;
    loadJupiter(store, files, blocks);

    struct Case {
        double T;
        SphericalPos expected;
        const char* source;
    };
    // T is in centuries but tau in millennia, so T = -2 is tau = -0.2. The longitude is then 1.5 *
    // cos(-20) + 0.25 * cos(pi/3 - 10) - 0.2 * 20 * cos(0.1) = 0.612 - 0.223 - 3.980 = -3.591,
    // plus 2pi. Only the longitude is reduced; the radius sum of -2.095 keeps its sign.
    const Case cases[] = {
        {0.0, {1.625, -0.01, 5.15}, "T = 0: only power 0, sum of amplitude * cos(phase)"},
        {-2.0,
         {-3.5905615350828786 + twoPi, 0.0037466438509032203, -2.0951194571579004},
         "T < 0: odd powers negative, a longitude sum of -3.59 rad brought into one turn"},
        {0.5, {1.021112921098309, -0.009137710779360424, 4.4868898649717295}, "T > 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const SphericalPos result = heliocentricPosition(store, jupiter, c.T);
        EXPECT_NEAR(result.lon, c.expected.lon, angleTolerance);
        EXPECT_NEAR(result.lat, c.expected.lat, angleTolerance);
        EXPECT_NEAR(result.radius, c.expected.radius, distanceTolerance);
    }
}

TEST(PlanetPosition, LongitudeSumIsReducedToOneTurn) {
    struct Case {
        double longitudeSum;  // radians, one power-0 term at phase 0
        double expected;
    };
    // At T = 0 and phase 0 the sum is the amplitude itself: -3 becomes 3.283 and 10 becomes 3.717.
    // A sum of one whole turn has to give 0, not 2pi, as the comparison is not modulo a turn.
    for (const Case& c : {Case{-3.0, twoPi - 3.0}, Case{10.0, 10.0 - twoPi}, Case{twoPi, 0.0}}) {
        std::array<std::vector<PlanetTerm>, 18> blocks{};
        blocks[0] = {{c.longitudeSum, 0.0, 1.0}};
        TermFileFixture files;
        TermStore store;
        loadJupiter(store, files, blocks);
        EXPECT_NEAR(heliocentricPosition(store, jupiter, 0.0).lon, c.expected, angleTolerance)
            << c.longitudeSum;
    }
}

// A sum over no terms involves no rounding, so zero is compared exactly, and at a T other than 0.
TEST(PlanetPosition, NoTermsLoadedGivesZero) {
    const TermStore store;
    const SphericalPos position = heliocentricPosition(store, jupiter, 0.3);
    EXPECT_EQ(position.lon, 0.0);
    EXPECT_EQ(position.lat, 0.0);
    EXPECT_EQ(position.radius, 0.0);
}

TEST(PlanetPosition, Geocentric) {
    struct Case {
        SphericalPos planet;
        SphericalPos earth;
        SphericalPos expected;
        const char* source;
    };
    // Each expected place follows from planet minus Earth in rectangular coordinates. In the last
    // case the planet is at (2, 0, 1) and the Earth at (1, 0, 0), leaving (1, 0, 1): latitude
    // pi/4, distance sqrt(2).
    const Case cases[] = {
        {{pi, 0.0, 4.2},
         {0.0, 0.0, 1.0},
         {pi, 0.0, 5.2},
         "difference (-5.2, 0, 0): lon pi, not -pi"},
        {{0.0, 0.0, 5.2}, {0.0, 0.0, 1.0}, {0.0, 0.0, 4.2}, "planet beyond the Earth at lon 0"},
        {{0.0, 0.0, 5.0},
         {halfPi, 0.0, 1.0},
         {twoPi - std::atan(0.2), 0.0, std::sqrt(26.0)},
         "difference (5, -1, 0): negative lon gets 2pi"},
        {{0.0, std::atan(0.5), std::sqrt(5.0)},
         {0.0, 0.0, 1.0},
         {0.0, pi / 4, std::sqrt(2.0)},
         "difference (1, 0, 1): latitude above the ecliptic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const SphericalPos result = geocentricPosition(c.planet, c.earth);
        EXPECT_NEAR(result.lon, c.expected.lon, angleTolerance);
        EXPECT_NEAR(result.lat, c.expected.lat, angleTolerance);
        EXPECT_NEAR(result.radius, c.expected.radius, distanceTolerance);
    }
}

}  // namespace
}  // namespace vantrel
