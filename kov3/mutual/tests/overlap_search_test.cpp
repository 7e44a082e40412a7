// SPDX-License-Identifier: GPL-3.0-or-later
// The screen, contacts and minimum on clearances of straight fly-bys, whose overlaps and
// contacts are known in closed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kov3/mutual/overlap_search.hpp"

namespace vantrel {
namespace {

constexpr double secondsPerDay = 86400.0;

// Two disks whose radii add to sumKm, passing at relative speed speedKm (km/s) with the
// least separation chosen so that they overlap for durationSeconds around the instant t0.
struct FlyBy {
    double t0;
    double sumKm;
    double speedKm;
    double durationSeconds;

    double closestKm() const {
        const double halfChord = 0.5 * speedKm * durationSeconds;
        return std::sqrt(sumKm * sumKm - halfChord * halfChord);
    }
    double clearance(double jd) const {
        const double along = speedKm * (jd - t0) * secondsPerDay;
        return std::hypot(closestKm(), along) - sumKm;
    }
};

// The coarse step and the bounds of the search's defaults; the speed bound is that of the
// fastest pair (Io and Europa, 32.6 km/s); the fly-by goes at 30 km/s, as fast as two
// satellites ever close.
constexpr double stepSeconds = 600.0;
constexpr ClearanceBounds bounds{32.6, 1.0};

TEST(OverlapScreen, FindsEveryOverlapAsLongAsTheLeafAndItsContacts) {
    // Placed at an odd instant inside one coarse stretch; expected contacts t0 -+ d/2 from
    // the closed form.
    const double ta = 2456960.5;
    const double tb = ta + stepSeconds / secondsPerDay;
    const struct {
        double durationSeconds;
        double offsetSeconds;  // of t0 from ta
        double speedKm;
    } cases[] = {{1.0, 123.4567, 30.0}, {1.5, 0.3, 30.0},    {3.0, 599.2, 30.0},
                 {40.0, 300.0, 30.0},   {3600.0, 17.0, 2.0}, {2.0, 42.0, 0.5}};
    for (const auto& c : cases) {
        const FlyBy flyBy{ta + c.offsetSeconds / secondsPerDay, 4000.0, c.speedKm,
                          c.durationSeconds};
        const Clearance f = [&](double jd) { return flyBy.clearance(jd); };
        const auto moment = firstOverlap(f, ta, f(ta), tb, f(tb), bounds);
        ASSERT_TRUE(moment.has_value()) << "overlap of " << c.durationSeconds << " s missed";
        EXPECT_LT(f(*moment), 0.0);
        const double begin = contactFrom(f, *moment, -1, bounds, 0.5);
        const double end = contactFrom(f, *moment, +1, bounds, 0.5);
        const double half = 0.5 * c.durationSeconds / secondsPerDay;
        EXPECT_NEAR((begin - (flyBy.t0 - half)) * secondsPerDay, 0.0, 1e-3) << c.durationSeconds;
        EXPECT_NEAR((end - (flyBy.t0 + half)) * secondsPerDay, 0.0, 1e-3) << c.durationSeconds;
        const double maximum = minimumBetween(f, begin, end);
        EXPECT_NEAR((maximum - flyBy.t0) * secondsPerDay, 0.0, 0.01) << c.durationSeconds;
    }
}

TEST(OverlapScreen, DropsNearMissesWithoutOverlap) {
    const double ta = 2456960.5;
    const double tb = ta + stepSeconds / secondsPerDay;
    // Least separation 0.1 km and 100 km beyond the sum of the radii.
    for (const double missKm : {0.1, 100.0}) {
        const double t0 = ta + 250.0 / secondsPerDay;
        const Clearance f = [&](double jd) {
            return std::hypot(4000.0 + missKm, 30.0 * (jd - t0) * secondsPerDay) - 4000.0;
        };
        EXPECT_FALSE(firstOverlap(f, ta, f(ta), tb, f(tb), bounds).has_value()) << missKm;
    }
}

TEST(OverlapScreen, ContactsDoNotDependOnTheMomentTheyStartFrom) {
    // The search finds an event from different moments with different steps and chunks;
    // its contacts must come out bit for bit the same.
    const FlyBy flyBy{2456960.51234, 4000.0, 7.0, 900.0};
    const Clearance f = [&](double jd) { return flyBy.clearance(jd); };
    const double first = contactFrom(f, flyBy.t0 - 400.0 / secondsPerDay, +1, bounds, 0.5);
    const double second = contactFrom(f, flyBy.t0 + 17.3 / secondsPerDay, +1, bounds, 0.5);
    EXPECT_EQ(first, second);
    EXPECT_EQ(contactFrom(f, flyBy.t0, -1, bounds, 0.5),
              contactFrom(f, flyBy.t0 + 300.0 / secondsPerDay, -1, bounds, 0.5));
}

// Two overlaps of the same disks a short gap apart, as when two satellites pass, part, and
// pass again: each is found whole, the first is not merged into the second, and the screen
// resumed from the first one's end finds the second. The gaps run from the 15 minutes of
// the two 1O2 of 2032 May 29 down to a leaf; the strides of the walk reach beyond each.
TEST(OverlapScreen, OverlapsAShortGapApartAreFoundApart) {
    const double ta = 2463016.5;
    const double tb = ta + 8.0 * stepSeconds / secondsPerDay;
    for (const double gapSeconds : {900.0, 60.0, 5.0, 1.0}) {
        SCOPED_TRACE(gapSeconds);
        // A slow fly-by of 2000 s, the gap, then a fast one of 600 s.
        const FlyBy first{ta + 1300.0 / secondsPerDay, 4000.0, 2.0, 2000.0};
        const double secondStart = first.t0 + (1000.0 + gapSeconds) / secondsPerDay;
        const FlyBy second{secondStart + 300.0 / secondsPerDay, 4000.0, 10.0, 600.0};
        const Clearance f = [&](double jd) {
            return std::min(first.clearance(jd), second.clearance(jd));
        };
        const double half1 = 1000.0 / secondsPerDay;
        const double half2 = 300.0 / secondsPerDay;
        const auto moment = firstOverlap(f, ta, f(ta), tb, f(tb), bounds);
        ASSERT_TRUE(moment.has_value());
        const double end = contactFrom(f, *moment, +1, bounds, 0.5);
        EXPECT_NEAR((contactFrom(f, *moment, -1, bounds, 0.5) - (first.t0 - half1)) * secondsPerDay,
                    0.0, 1e-3);
        EXPECT_NEAR((end - (first.t0 + half1)) * secondsPerDay, 0.0, 1e-3);

        const auto next = firstOverlap(f, end, f(end), tb, f(tb), bounds);
        ASSERT_TRUE(next.has_value());
        EXPECT_NEAR((contactFrom(f, *next, -1, bounds, 0.5) - secondStart) * secondsPerDay, 0.0,
                    1e-3);
        const double last = contactFrom(f, *next, +1, bounds, 0.5);
        EXPECT_NEAR((last - (second.t0 + half2)) * secondsPerDay, 0.0, 1e-3);
        // From the second overlap's own end nothing follows.
        EXPECT_FALSE(firstOverlap(f, last, f(last), tb, f(tb), bounds).has_value());
    }
}

TEST(OverlapScreen, AnOverlapLongerThanTheLimitIsReported) {
    const Clearance alwaysOverlapping = [](double) { return -1.0; };
    EXPECT_THROW(contactFrom(alwaysOverlapping, 2456960.5, +1, bounds, 0.5), std::runtime_error);
}

}  // namespace
}  // namespace vantrel
