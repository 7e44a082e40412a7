// SPDX-License-Identifier: GPL-3.0-or-later
// Angle and vector helpers: arcsine and quadrant-correct arctangent on the
// principal-value arctangent, reduction to one turn, spherical <-> rectangular.
#include "ephem/angle_helpers.hpp"

#include <cmath>

namespace vantrel {

double arcSine(double x) {
    if (x == 0.0) {
        return 0.0;
    }
    // At |x| >= 1 the quotient has a zero divisor or the root a negative
    // argument; take the limit so that rounding a hair past 1 gives no NaN.
    if (x >= 1.0) {
        return halfPi;
    }
    if (x <= -1.0) {
        return -halfPi;
    }
    return std::atan(x / std::sqrt(1.0 - x * x));
}

double arcTangent2(double y, double x) {
    if (x == 0.0 && y == 0.0) {
        return 0.0;
    }
    if (std::fabs(x) > std::fabs(y)) {
        const double r = std::atan(y / x);
        if (x < 0.0) {
            return r < 0.0 ? r + pi : r - pi;
        }
        return r;
    }
    const double r = halfPi - std::atan(x / y);
    return y < 0.0 ? r - pi : r;
}

double reduceAngle(double angle) {
    const double turns = std::floor(angle / twoPi);
    const double whole = twoPi * turns;
    return angle - whole;
}

Vector3 sphericalToRect(const SphericalPos& position) {
    const double r = position.radius;
    return Vector3{r * std::cos(position.lon) * std::cos(position.lat),
                   r * std::sin(position.lon) * std::cos(position.lat), r * std::sin(position.lat)};
}

SphericalPos rectToSpherical(const Vector3& vector) {
    double sumOfSquares = 0.0;
    sumOfSquares += vector.x * vector.x;
    sumOfSquares += vector.y * vector.y;
    sumOfSquares += vector.z * vector.z;
    const double radius = std::sqrt(sumOfSquares);
    if (radius == 0.0) {
        return SphericalPos{0.0, 0.0, 0.0};
    }
    return SphericalPos{arcTangent2(vector.y, vector.x), arcSine(vector.z / radius), radius};
}

}  // namespace vantrel
