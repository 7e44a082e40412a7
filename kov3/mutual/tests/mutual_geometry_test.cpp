// SPDX-License-Identifier: GPL-3.0-or-later
// The disk overlap area, the speed bound the screen rests on, measured on the ephemeris,
// and instants filled a few satellites at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "kov3/mutual/mutual_geometry.hpp"
#include "kov3/mutual/mutual_search.hpp"

namespace vantrel {
namespace {

TEST(CircleOverlap, MatchesClosedForms) {
    const double pi = std::numbers::pi;
    const struct {
        double r1, r2, d, area;
        const char* source;
    } cases[] = {
        {1.0, 2.0, 3.0, 0.0, "external contact"},
        {1.0, 2.0, 5.0, 0.0, "apart"},
        {1.0, 2.0, 1.0, pi, "internal contact: the small disk whole"},
        {2.0, 1.0, 0.3, pi, "small disk inside"},
        {1.0, 1.0, 0.0, pi, "coincident"},
        {1.0, 1.0, 1.0, 2.0 * pi / 3.0 - std::sqrt(3.0) / 2.0,
         "lens of two unit circles one apart"},
        {1.0, 1.0, std::sqrt(2.0), pi / 2.0 - 1.0, "quarter chords at right angles"},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(circleOverlapArea(c.r1, c.r2, c.d), c.area, 1e-12) << c.source;
}

// The screen may drop a stretch only if no clearance changes faster than its pair's bound.
// Over two days of the 2014 season, every 60 s, the largest rate of each outer clearance
// stays below the bound (the measured largest ratio is printed).
TEST(SpeedBound, HoldsForEveryPairOverTwoDays) {
    if (!std::filesystem::exists(std::filesystem::path(VANTREL_SWE_EPHE_DIR) / "sat"))
        GTEST_SKIP() << "Swiss Ephemeris moon files not installed (swe-sat-data)";
    SwissEphemeris ephemeris(VANTREL_SWE_EPHE_DIR);
    SwissMutualPositions positions(ephemeris);
    MutualGeometry geometry(positions);
    constexpr double stepSeconds = 60.0;
    double worst = 0;
    MutualInstant before = geometry.at(2456960.5);
    for (int n = 1; n <= 2 * 1440; ++n) {
        const MutualInstant after = geometry.at(2456960.5 + n * stepSeconds / 86400.0);
        for (int a = 1; a <= 4; ++a)
            for (int b = 1; b <= 4; ++b) {
                if (a == b)
                    continue;
                const double bound = pairSpeedBound(a, b);
                const double eclipse = std::abs(outerClearance(geometry.eclipse(after, a, b)) -
                                                outerClearance(geometry.eclipse(before, a, b)));
                const double occultation =
                    std::abs(outerClearance(geometry.occultation(after, a, b)) -
                             outerClearance(geometry.occultation(before, a, b)));
                const double ratio = std::max(eclipse, occultation) / stepSeconds / bound;
                ASSERT_LT(ratio, 1.0) << "pair " << a << b << " at step " << n;
                worst = std::max(worst, ratio);
            }
        before = after;
    }
    std::printf("largest clearance rate / bound: %.3f\n", worst);
}

// The screen fills its instants a few satellites at a time, in whatever order the moon
// files were last read: each way gives the positions of at() bit for bit.
TEST(MutualInstantFill, GivesThePositionsOfAtInAnyOrder) {
    if (!std::filesystem::exists(std::filesystem::path(VANTREL_SWE_EPHE_DIR) / "sat"))
        GTEST_SKIP() << "Swiss Ephemeris moon files not installed (swe-sat-data)";
    SwissEphemeris ephemeris(VANTREL_SWE_EPHE_DIR);
    SwissMutualPositions positions(ephemeris);
    MutualGeometry geometry(positions);
    constexpr double jd = 2456960.5 + 0.3;
    const MutualInstant whole = geometry.at(jd);
    const struct {
        SatelliteMask first;
        SatelliteMask then;
        int readBefore;  // the satellite whose shadow was cast last (0: none)
    } cases[] = {
        {0, allSatellites, 0}, {0b0101, 0b1010, 0}, {0b1000, 0b0111, 3}, {0b0010, 0b1111, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE("first " + std::to_string(c.first) + ", then " + std::to_string(c.then));
        if (c.readBefore > 0)
            geometry.shadowCaster(whole, c.readBefore, c.readBefore % 4 + 1);
        MutualInstant filled = geometry.at(jd, c.first);
        geometry.fill(filled, c.then);
        EXPECT_EQ(filled.jdTT, whole.jdTT);
        for (int s = 0; s < 4; ++s) {
            ASSERT_TRUE(filled.filled[s]) << "satellite " << s + 1;
            EXPECT_EQ(filled.satellites[s].jdTT, whole.satellites[s].jdTT) << s + 1;
            EXPECT_EQ(filled.satellites[s].position.x, whole.satellites[s].position.x) << s + 1;
            EXPECT_EQ(filled.satellites[s].position.y, whole.satellites[s].position.y) << s + 1;
            EXPECT_EQ(filled.satellites[s].position.z, whole.satellites[s].position.z) << s + 1;
        }
    }
}

}  // namespace
}  // namespace vantrel
