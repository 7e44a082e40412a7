// SPDX-License-Identifier: GPL-3.0-or-later
// Rotations of a vector about the x and z axes.
#pragma once

#include "ephem/shared_types.hpp"

namespace vantrel {

// Rotate by +a about x (or z), given cos a and sin a; source and target may be
// the same vector (both new components are formed before either is stored).
//   rotateX: (x, y cos a - z sin a, y sin a + z cos a)
//   rotateZ: (x cos a - y sin a, x sin a + y cos a, z)
void rotateX(const Vector3& source, double cosA, double sinA, Vector3& target);
void rotateZ(const Vector3& source, double cosA, double sinA, Vector3& target);

}  // namespace vantrel
