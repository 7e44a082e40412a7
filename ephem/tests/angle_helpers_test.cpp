// SPDX-License-Identifier: GPL-3.0-or-later
// Arcsine, quadrant-correct arctangent, reduction to one turn and the
// spherical <-> rectangular conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ephem/angle_helpers.hpp"

namespace vantrel {
namespace {

// Checks the angle functions where a plain formula would go astray: arguments a rounding step
// outside the arcsine's domain, the axes and quadrants of the arctangent, whole turns, and vectors
// at the poles or of zero length. The two ranges in use are kept apart: reduceAngle gives 0 up to
// but not including a full turn, while arcTangent2 and the longitude of rectToSpherical run from
// -pi up to but not including pi. Most tests walk a table of cases, each with its own expected
// value.
constexpr double arcsecond = pi / (180.0 * 3600.0);  // radians
// About 4.8e-12 rad, wide enough for rounding in a few operations on doubles.
constexpr double angleTolerance = 1e-6 * arcsecond;
constexpr double lengthTolerance = 1e-12;  // astronomical units, about 0.15 m

// With a tolerance of 0, EXPECT_NEAR accepts only a result equal to the expected value.
struct AngleCase {
    double input;
    double expected;   // radians
    double tolerance;  // radians; 0 where the value is exact
    const char* source;
};

TEST(AngleHelpers, ArcSine) {
    // The doubles next to 1 on either side, about 2.2e-16 above it and 1.1e-16 below.
    const double aboveOne = std::nextafter(1.0, 2.0);
    const double belowOne = std::nextafter(1.0, 0.0);
    const AngleCase cases[] = {
        {0.0, 0.0, 0.0, "x = 0 gives 0 exactly"},
        {0.5, pi / 6, angleTolerance, "sin 30 degrees"},
        {-0.5, -pi / 6, angleTolerance, "sin -30 degrees"},
        {1.0, halfPi, 0.0, "the limit at x = 1"},
        {-1.0, -halfPi, 0.0, "the limit at x = -1"},
        {aboveOne, halfPi, 0.0, "a hair beyond 1 from rounding: the limit, no NaN"},
        {-aboveOne, -halfPi, 0.0, "a hair beyond -1: the limit, no NaN"},
        {belowOne, halfPi, 0.01 * arcsecond, "a hair below 1: just under the limit"},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.source);
        const double result = arcSine(c.input);
        // ASSERT leaves the test at the first NaN, while the EXPECT below lets the remaining cases
        // run.
        ASSERT_FALSE(std::isnan(result));
        EXPECT_NEAR(result, c.expected, c.tolerance);
    }
}

TEST(AngleHelpers, ArcTangent2Quadrants) {
    struct Case {
        double y, x, expected, tolerance;
        const char* source;
    };
    // The negative x axis is where this function parts from std::atan2, which gives +pi for y = +0
    // and -pi for y = -0; here both signs of zero must give -pi.
    const Case cases[] = {
        {0.0, 0.0, 0.0, 0.0, "origin gives 0"},
        {0.0, 1.0, 0.0, 0.0, "positive x axis"},
        {1.0, 0.0, halfPi, angleTolerance, "positive y axis"},
        {-1.0, 0.0, -halfPi, angleTolerance, "negative y axis"},
        {1.0, -1.0, 3 * pi / 4, angleTolerance, "|x| = |y| takes the y branch"},
        {-1.0, -1.0, -3 * pi / 4, angleTolerance, "third quadrant"},
        {0.5, -1.0, pi - std::atan(0.5), angleTolerance, "second quadrant, |x| > |y|"},
        {-0.5, -1.0, -pi + std::atan(0.5), angleTolerance, "third quadrant, |x| > |y|"},
        {0.0, -1.0, -pi, 0.0, "negative x axis gives -pi, not +pi"},
        {-0.0, -1.0, -pi, 0.0, "negative x axis with y = -0 also -pi"},
        {2.0, 1.0, std::atan(2.0), angleTolerance, "first quadrant, |x| < |y|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_NEAR(arcTangent2(c.y, c.x), c.expected, c.tolerance);
    }
}

TEST(AngleHelpers, ReduceAngle) {
    // An input of 7.0 must give 7 - 6.2832 = 0.7168, and -3.0 must give 3.2832. Only the last case
    // has a tolerance, because its sum is rounded before the call.
    const AngleCase cases[] = {
        {-0.1, twoPi - 0.1, 0.0, "negative input comes up into one turn"},
        {7.0, 7.0 - twoPi, 0.0, "just over one turn"},
        {twoPi, 0.0, 0.0, "2pi itself gives 0"},
        {-twoPi, 0.0, 0.0, "-2pi gives 0"},
        {0.0, 0.0, 0.0, "0 stays 0"},
        {-3.0, twoPi - 3.0, 0.0, "a longitude sum of -3 rad"},
        {2 * twoPi + 1.0, 1.0, angleTolerance, "two whole turns and 1 rad"},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.source);
        const double result = reduceAngle(c.input);
        EXPECT_NEAR(result, c.expected, c.tolerance);
        EXPECT_GE(result, 0.0);
        // A full turn itself is not allowed as a result; it has to come back as 0.
        EXPECT_LT(result, twoPi);
    }
}

TEST(AngleHelpers, RectToSphericalSpecialVectors) {
    struct Case {
        Vector3 vector;
        SphericalPos expected;
        const char* source;
    };
    // On the z axis x and y are both 0, so no longitude is defined and 0 is expected. The zero
    // vector also has no direction, and its case guards against a division by the zero radius.
    const Case cases[] = {
        {{-1.0, 0.0, 0.0}, {-pi, 0.0, 1.0}, "negative x axis: lon -pi, not reduced"},
        {{0.0, 0.0, 2.0}, {0.0, halfPi, 2.0}, "north pole: lon 0 and the limit of lat"},
        {{0.0, 0.0, -2.0}, {0.0, -halfPi, 2.0}, "south pole"},
        {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, "zero vector gives all zero"},
        {{3.0, 4.0, 0.0}, {std::atan(4.0 / 3.0), 0.0, 5.0}, "3-4-5 triangle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const SphericalPos result = rectToSpherical(c.vector);
        EXPECT_NEAR(result.lon, c.expected.lon, angleTolerance);
        EXPECT_NEAR(result.lat, c.expected.lat, angleTolerance);
        EXPECT_NEAR(result.radius, c.expected.radius, lengthTolerance);
    }
}

TEST(AngleHelpers, SphericalToRectAndBack) {
    // lon = 60 deg, lat = 30 deg, r = 2: x = 2 cos60 cos30, y = 2 sin60 cos30, z = 2 sin30.
    const Vector3 v = sphericalToRect({pi / 3, pi / 6, 2.0});
    EXPECT_NEAR(v.x, std::sqrt(3.0) / 2, lengthTolerance);
    EXPECT_NEAR(v.y, 1.5, lengthTolerance);
    EXPECT_NEAR(v.z, 1.0, lengthTolerance);

    struct Case {
        SphericalPos input;
        double expectedLon;  // the input's lon mapped into [-pi, pi)
    };
    // Longitudes above pi come back one turn lower: 4.0 as -2.2832 and 6.2 as -0.0832. Latitudes
    // of 1.5 and -1.5 lie close to the poles, at 1.5708, and the radii run from 0.01 to 30.1.
    const Case cases[] = {
        {{0.3, 0.2, 1.0}, 0.3},
        {{4.0, -0.3, 5.2}, 4.0 - twoPi},
        {{-2.5, 1.5, 0.01}, -2.5},
        {{6.2, -1.5, 30.1}, 6.2 - twoPi},
    };
    for (const Case& c : cases) {
        const SphericalPos back = rectToSpherical(sphericalToRect(c.input));
        // Compared with the mapped longitude, since the way back through rectangular coordinates
        // cannot tell 4.0 from 4.0 less one turn.
        EXPECT_NEAR(back.lon, c.expectedLon, angleTolerance) << c.input.lon;
        EXPECT_NEAR(back.lat, c.input.lat, angleTolerance) << c.input.lon;
        EXPECT_NEAR(back.radius, c.input.radius, lengthTolerance) << c.input.lon;
    }
}

}  // namespace
}  // namespace vantrel
