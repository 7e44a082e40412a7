// SPDX-License-Identifier: GPL-3.0-or-later
// The central meridians' geometry: directions of known sub-viewer longitude.
#include <gtest/gtest.h>

#include <cmath>

#include "kov3/face/central_meridians.hpp"
#include "kov3/face/jupiter_rotation.hpp"

namespace vantrel::face {
namespace {

double turn(double a, double b) {
    double r = std::fmod(b - a, 360.0);
    if (r > 180.0)
        r -= 360.0;
    if (r <= -180.0)
        r += 360.0;
    return r;
}

// A viewer on Jupiter's equator at the node sees W itself on the central
// meridian; a quarter turn east of it, W - 90; over the pole the longitude is
// that of the node, whatever the height above the equator.
TEST(CentralMeridians, ViewersOfKnownLongitude) {
    const double d = 7000.25;
    const Vector3 pole = rotationPole(d);
    const Vector3 node = equatorNode(pole);
    const Vector3 east = {pole.y * node.z - pole.z * node.y, pole.z * node.x - pole.x * node.z,
                          pole.x * node.y - pole.y * node.x};
    const double w2 = 43.3 + 870.270 * d;
    struct Case {
        const char* where;
        Vector3 direction;
        double expectedMinusW;
    } cases[] = {
        {"at the node", node, 0.0},
        {"90 deg east of the node", east, -90.0},
        {"opposite the node", {-node.x, -node.y, -node.z}, 180.0},
        {"at the node, 30 deg north",
         {node.x * 0.866 + pole.x * 0.5, node.y * 0.866 + pole.y * 0.5,
          node.z * 0.866 + pole.z * 0.5},
         0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const CentralMeridians cm = centralMeridians(c.direction, d);
        EXPECT_NEAR(turn(w2 + c.expectedMinusW, cm.systemIIDeg), 0.0, 1e-9);
        EXPECT_NEAR(turn(67.1 + 877.900 * d + c.expectedMinusW, cm.systemIDeg), 0.0, 1e-9);
        EXPECT_NEAR(turn(284.95 + 870.536 * d + c.expectedMinusW, cm.systemIIIDeg), 0.0, 1e-9);
        EXPECT_GE(cm.systemIIDeg, 0.0);
        EXPECT_LT(cm.systemIIDeg, 360.0);
    }
}

// The pole of J2000 is the published one, and the node lies on both equators.
TEST(CentralMeridians, PoleAndNodeOfJ2000) {
    const Vector3 pole = rotationPole(0.0);
    EXPECT_NEAR(std::atan2(pole.y, pole.x) * 180.0 / M_PI + 360.0, 268.056595, 1e-9);
    EXPECT_NEAR(std::asin(pole.z) * 180.0 / M_PI, 64.495303, 1e-9);
    const Vector3 node = equatorNode(pole);
    EXPECT_NEAR(node.z, 0.0, 1e-15);
    EXPECT_NEAR(node.x * pole.x + node.y * pole.y + node.z * pole.z, 0.0, 1e-15);
}

}  // namespace
}  // namespace vantrel::face
