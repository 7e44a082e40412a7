// SPDX-License-Identifier: GPL-3.0-or-later
// Rotations about x and z: sign of the angle, and in place equal to into another vector.
#include <gtest/gtest.h>

#include "jsats/rotate.hpp"

namespace vantrel {
namespace {

constexpr double lengthTolerance = 1e-15;  // in the unit of the vector

struct RotationCase {
    void (*rotate)(const Vector3&, double, double, Vector3&);
    Vector3 source;
    double cosA, sinA;
    Vector3 expected;
    const char* origin;
};

TEST(Rotate, CasesIntoAnotherVectorAndInPlace) {
    const RotationCase cases[] = {
        {rotateZ, {1, 0, 0}, 0, 1, {0, 1, 0}, "rotateZ by +90 degrees turns x into y"},
        {rotateX, {0, 1, 0}, 0, 1, {0, 0, 1}, "rotateX by +90 degrees turns y into z"},
        {rotateX, {1, 2, 3}, 0.6, 0.8, {1, -1.2, 3.4}, "hand computation"},
        {rotateZ, {1, 2, 3}, 0.6, 0.8, {-1.0, 2.0, 3}, "hand computation"},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.origin);
        Vector3 target{};
        c.rotate(c.source, c.cosA, c.sinA, target);
        EXPECT_NEAR(target.x, c.expected.x, lengthTolerance);
        EXPECT_NEAR(target.y, c.expected.y, lengthTolerance);
        EXPECT_NEAR(target.z, c.expected.z, lengthTolerance);

        Vector3 inPlace = c.source;
        c.rotate(inPlace, c.cosA, c.sinA, inPlace);
        EXPECT_EQ(inPlace.x, target.x);
        EXPECT_EQ(inPlace.y, target.y);
        EXPECT_EQ(inPlace.z, target.z);
    }
}

}  // namespace
}  // namespace vantrel
