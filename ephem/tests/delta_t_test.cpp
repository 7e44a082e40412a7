// SPDX-License-Identifier: GPL-3.0-or-later
// Delta T: the table from 1620 to 2000 with its extended last interval, the
// polynomials on either side, and the single-precision year they switch on.
#include <gtest/gtest.h>

#include "ephem/delta_t.hpp"

namespace vantrel {
namespace {

struct DeltaTCase {
    double T;
    float seconds;  // exact single-precision result
    const char* source;
};

TEST(DeltaT, SinglePrecisionValues) {
    // Each expected value is the single-precision number nearest the decimal
    // given, and the result must equal it exactly.
    const DeltaTCase cases[] = {
        {-3.80, 124.0f, "1620: first table entry"},
        {-3.79, 119.5f, "1621: half way between the first two entries"},
        {-1.00, -2.7f, "1900: a negative entry"},
        {-0.50, 29.1f, "1950"},
        {-0.09, 57.45f, "1991: half way in the last interval"},
        {-0.08, 58.0f, "1992: last table entry"},
        {-0.05, 59.65f, "1995: the last interval extended"},
        {0.0, 62.4f, "2000.0 exactly still takes the table"},
        {0.25, 135.20625f, "2025: polynomial after 2000, with 102.3 in single precision"},
        {-10.52, 1830.584f, "948: the 948-to-1620 polynomial"},
        {-10.53, 1834.0813f,
         "947: the polynomial before 948, hand computation with 573.36 and 2715.6 in single "
         "precision"},
        {-10.0, 1625.6f, "1000"},
        {-15.0, 4577.7f, "500: the polynomial before 948"},
        {-3.81, 120.03725f, "1619: just before the table, hand computation"},
    };
    for (const DeltaTCase& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(deltaT(c.T), c.seconds);
    }
}

TEST(DeltaT, BranchesSwitchOnTheSinglePrecisionYear) {
    // Years whose double value lies across a boundary but whose single-precision
    // value lands on it take the branch of the rounded year.
    const DeltaTCase cases[] = {
        {-3.8000000001, 124.0f, "1619.99999999 rounds to 1620: table"},
        {-10.5200000001, 1830.584f, "947.99999999 rounds to 948: the 948-to-1620 polynomial"},
        {1e-7, 62.4f, "2000.00001 rounds to 2000: table"},
    };
    for (const DeltaTCase& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(deltaT(c.T), c.seconds);
    }
}

TEST(DeltaT, JumpsPast2000) {
    // The first single-precision year above 2000 leaves the table: about 40 s more.
    const float after = deltaT(1e-6);
    EXPECT_GE(after, 102.3f);
    EXPECT_NEAR(after - deltaT(0.0), 39.9, 0.01);  // seconds
}

}  // namespace
}  // namespace vantrel
