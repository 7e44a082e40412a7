// SPDX-License-Identifier: GPL-3.0-or-later
// The spans in which the Great Red Spot and a shadow are on the disk together.
#include <gtest/gtest.h>

#include "kov3/face/spot_with_shadows.hpp"

namespace vantrel::face {
namespace {

constexpr double hour = 1.0 / 24.0;

TEST(SpotWithShadows, OverlapsWithinTheSpansToLookIn) {
    const double t0 = 2461000.5;
    const double half = spotFacingHalfDays();
    EXPECT_NEAR(half * 24.0 * 60.0, 148.9, 0.1);  // 2 h 29 min
    const std::vector<GrsTransit> transits = {{t0, 85.0}, {t0 + 10 * hour, 85.0}};
    const std::vector<ShadowOnDisk> shadows = {
        {1, {t0 + 1 * hour, t0 + 3 * hour}},   // Io's: begins with the spot on the disk
        {3, {t0 - 4 * hour, t0 - 3 * hour}},   // Ganymede's: over before the spot comes
        {2, {t0 + 7 * hour, t0 + 12 * hour}},  // Europa's: with the second transit
    };
    struct Case {
        const char* what;
        std::vector<TimeSpan> lookIn;
        std::vector<SpotWithShadow> expected;
    } cases[] = {
        {"the whole day",
         {{t0 - hour * 24, t0 + hour * 24}},
         {{1, {t0 + 1 * hour, t0 + half}}, {2, {t0 + 10 * hour - half, t0 + 12 * hour}}}},
        {"a night ending at 02:00",
         {{t0 - 5 * hour, t0 + 2 * hour}},
         {{1, {t0 + 1 * hour, t0 + 2 * hour}}}},
        {"a night between them", {{t0 + 3 * hour, t0 + 7 * hour}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<SpotWithShadow> together = spotWithShadows(transits, shadows, c.lookIn);
        ASSERT_EQ(together.size(), c.expected.size());
        for (std::size_t i = 0; i < together.size(); ++i) {
            EXPECT_EQ(together[i].satellite, c.expected[i].satellite);
            EXPECT_NEAR(together[i].span.jdFrom, c.expected[i].span.jdFrom, 1e-9);
            EXPECT_NEAR(together[i].span.jdTo, c.expected[i].span.jdTo, 1e-9);
        }
    }
}

}  // namespace
}  // namespace vantrel::face
