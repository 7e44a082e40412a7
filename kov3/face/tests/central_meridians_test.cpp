// SPDX-License-Identifier: GPL-3.0-or-later
// The central meridians' geometry: directions of known sub-viewer longitude.
#include <gtest/gtest.h>

#include <cmath>

#include "kov3/face/central_meridians.hpp"
#include "kov3/face/jupiter_rotation.hpp"

namespace vantrel::face {
namespace {

// Degrees from a to b, in (-180, 180].
double turn(double a, double b) { return longitudeDifferenceDeg(b, a); }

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

// Seen from Jupiter's equatorial plane, a feature on the central meridian is
// at the disk's centre line, one 60 deg east of it toward the sky's east
// (x < 0, the side it turns in from), one behind hidden; the Great Red Spot's
// 22 deg south is 20.7 deg on the unit sphere of the flattened disk.
TEST(CentralMeridians, FeaturesOnTheDisk) {
    const double d = 7000.25;
    const EarthFromJupiter viewer{equatorNode(rotationPole(d)), d};
    const double cm2 = centralMeridians(viewer.jupiterToEarth, d).systemIIDeg;
    const double spotSouth =
        -std::sin(std::atan(66854.0 / 71492.0 * std::tan(22.0 * M_PI / 180.0)));
    struct Case {
        double longitudeOffsetDeg;
        double latitudeDeg;
        double x;
        double y;
        bool faces;
    } cases[] = {
        {0.0, 0.0, 0.0, 0.0, true},
        {60.0, 0.0, -std::sin(M_PI / 3.0), 0.0, true},
        {-60.0, -22.0, std::sin(M_PI / 3.0) * std::sqrt(1.0 - spotSouth * spotSouth), spotSouth,
         true},
        {180.0, 0.0, 0.0, 0.0, false},
        {100.0, 10.0, -0.97169, 0.16269, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.longitudeOffsetDeg);
        const DiskPoint point = featureOnDisk(viewer, cm2 + c.longitudeOffsetDeg, c.latitudeDeg);
        EXPECT_NEAR(point.x, c.x, 1e-4);
        EXPECT_NEAR(point.y, c.y, 1e-4);
        EXPECT_EQ(point.facesViewer, c.faces);
    }
    // Seen from 30 deg north of the equator the disk's centre is there.
    const Vector3 pole = rotationPole(d);
    const Vector3 node = equatorNode(pole);
    const EarthFromJupiter north{
        {node.x * std::cos(M_PI / 6.0) + pole.x * 0.5, node.y * std::cos(M_PI / 6.0) + pole.y * 0.5,
         node.z * std::cos(M_PI / 6.0) + pole.z * 0.5},
        d};
    const double beta30 = std::atan(71492.0 / 66854.0 * std::tan(M_PI / 6.0)) * 180.0 / M_PI;
    const DiskPoint centre = featureOnDisk(north, cm2, beta30);
    EXPECT_NEAR(centre.x, 0.0, 1e-9);
    EXPECT_NEAR(centre.y, 0.0, 1e-9);
}

}  // namespace
}  // namespace vantrel::face
