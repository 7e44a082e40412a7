// SPDX-License-Identifier: GPL-3.0-or-later
// The position angle of Jupiter's north pole against Meeus's worked example.
#include <gtest/gtest.h>

#include "ephem/angle_helpers.hpp"
#include "ephem/jupiter_pole.hpp"

namespace vantrel {
namespace {

TEST(JupiterPole, PositionAngleOfMeeusExample43a) {
    TermStore store;
    store.openPlanetTerms(EPHEM_TERM_FILE_DIR);
    store.loadPlanetTerms(3);
    store.loadPlanetTerms(5);
    // 1992 December 16, 0h UT: P = 24.80 degrees (Meeus, Astronomical
    // Algorithms, 2nd ed., example 43.a). Tolerance: 0.02 degree, the
    // aberration and nutation left out and the truncated series.
    EXPECT_NEAR(jupiterNorthPositionAngle(store, 2448972.5) / degToRad, 24.80, 0.02);
}

}  // namespace
}  // namespace vantrel
