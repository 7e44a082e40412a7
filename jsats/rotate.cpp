// SPDX-License-Identifier: GPL-3.0-or-later
// Rotations of a vector about the x and z axes, in place or into another vector.
#include "jsats/rotate.hpp"

namespace vantrel {

void rotateX(const Vector3& source, double cosA, double sinA, Vector3& target) {
    const double y = source.y * cosA - source.z * sinA;
    const double z = source.y * sinA + source.z * cosA;
    target.x = source.x;
    target.y = y;
    target.z = z;
}

void rotateZ(const Vector3& source, double cosA, double sinA, Vector3& target) {
    const double x = source.x * cosA - source.y * sinA;
    const double y = source.x * sinA + source.y * cosA;
    target.x = x;
    target.y = y;
    target.z = source.z;
}

}  // namespace vantrel
