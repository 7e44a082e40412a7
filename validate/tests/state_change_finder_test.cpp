// SPDX-License-Identifier: GPL-3.0-or-later
// The finder on states given as intervals of time: each change to within its
// tolerance, at or after the true instant, and the hold-back marks.
#include <gtest/gtest.h>

#include <vector>

#include "reference/state_change_finder.hpp"

namespace vantrel {
namespace {

constexpr double day0 = 2450000.5;
constexpr double second = 1.0 / 86400.0;

struct Interval {
    int satellite;
    SatelliteState state;
    double from;  // s after day0
    double to;
};

// Io in transit; Europa eclipsed, then occulted while still eclipsed, then
// out of the shadow while occulted, then out from behind the disk.
const std::vector<Interval> intervals{
    {1, SatelliteState::Transit, 100.3, 500.7},
    {2, SatelliteState::Eclipse, 1000.2, 2000.9},
    {2, SatelliteState::Occultation, 1500.4, 2500.6},
};

SampledFlags statesFromIntervals(int satellite, double jd) {
    SampledFlags s;
    const double t = (jd - day0) / second;
    for (const Interval& i : intervals)
        if (i.satellite == satellite && t >= i.from && t < i.to)
            s[i.state] = true;
    return s;
}

TEST(StateChangeFinder, FindsEachChangeWithinToleranceAndMarksHoldBacks) {
    const auto changes = findStateChanges(statesFromIntervals, day0, day0 + 3600 * second);
    struct Expected {
        int satellite;
        SatelliteState state;
        bool begins;
        double at;  // s, the true instant
        bool heldBack;
    };
    const Expected expected[] = {
        {1, SatelliteState::Transit, true, 100.3, false},
        {1, SatelliteState::Transit, false, 500.7, false},
        {2, SatelliteState::Eclipse, true, 1000.2, false},
        {2, SatelliteState::Occultation, true, 1500.4, true},
        {2, SatelliteState::Eclipse, false, 2000.9, true},
        {2, SatelliteState::Occultation, false, 2500.6, false},
    };
    ASSERT_EQ(changes.size(), std::size(expected));
    const FinderSettings settings;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const double found = (changes[i].jdUT - day0) / second;
        EXPECT_EQ(changes[i].satellite, expected[i].satellite);
        EXPECT_EQ(changes[i].state, expected[i].state);
        EXPECT_EQ(changes[i].begins, expected[i].begins);
        EXPECT_EQ(changes[i].heldBack, expected[i].heldBack) << "change " << i;
        // Found at or just after the true instant, within the tolerance (s).
        EXPECT_GE(found, expected[i].at - 1e-4);
        EXPECT_LE(found, expected[i].at + settings.toleranceSeconds);
    }
}

}  // namespace
}  // namespace vantrel
