// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/face/jupiter_rotation.hpp"

#include <cmath>

#include "ephem/constants.hpp"
#include "ephem/jupiter_rotation_pole.hpp"

namespace vantrel::face {

// Converts days to the Julian centuries the pole's elements take, and derives the equator's node
// from that pole.
Vector3 rotationPole(double d) { return jupiterRotationPole(d / daysPerJulianCentury); }

Vector3 equatorNode(const Vector3& pole) {
    // (0, 0, 1) x pole, normalised.
    const double length = std::hypot(pole.x, pole.y);
    // The pole must not lie along z, where length is 0.
    return {-pole.y / length, pole.x / length, 0.0};
}

}  // namespace vantrel::face
