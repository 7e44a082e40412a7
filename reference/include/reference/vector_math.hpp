// SPDX-License-Identifier: GPL-3.0-or-later
// Small vector operations on Vector3 for the reference geometry.
#pragma once

#include <cmath>

#include "ephem/shared_types.hpp"

namespace vantrel {

// Plain arithmetic on components, with no units or axes checked, so both operands must share them;
// norm builds on dot, and unit on norm and the scaling operator.
inline Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector3 operator*(double s, const Vector3& a) { return {s * a.x, s * a.y, s * a.z}; }
inline double dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order matters: x cross y gives +z, and swapping the arguments flips the sign.
inline Vector3 cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double norm(const Vector3& a) { return std::sqrt(dot(a, a)); }
// Needs a nonzero vector: a zero length makes the factor infinite and the components NaN.
inline Vector3 unit(const Vector3& a) { return (1.0 / norm(a)) * a; }

}  // namespace vantrel
