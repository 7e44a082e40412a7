// SPDX-License-Identifier: GPL-3.0-or-later
// Angle and vector helpers built on the principal-value arctangent.
// None keeps state or checks its input; all angles are radians.
#pragma once

#include "ephem/shared_types.hpp"

namespace vantrel {

inline constexpr double halfPi = 1.5707963267948966;
inline constexpr double pi = 3.141592653589793;
inline constexpr double twoPi = 6.283185307179586;
inline constexpr double degToRad = 0.017453292519943295;  // the double nearest pi/180

// Arcsine of x as arctan(x / sqrt(1 - x*x)).
// Returns an angle in [-pi/2, pi/2]: exactly 0 for x = 0, and the limit +-pi/2
// for |x| >= 1 (so a quotient a hair beyond 1 from rounding gives no NaN).
double arcSine(double x);

// Angle of the point (x, y), given y first, from the plain arctangent of the
// smaller over the larger coordinate.
// Returns an angle in [-pi, pi): (0, 0) gives 0, the negative x axis -pi
// (either sign of a zero y).
double arcTangent2(double y, double x);

// The same direction in [0, 2pi), as a - 2pi * floor(a / 2pi) in that order
// (quotient, floor, product, difference); 2pi and -2pi give 0. A negative
// angle within rounding of 0 gives 2pi itself, as the difference rounds.
double reduceAngle(double angle);

// Rectangular vector of a spherical position: x = r cos(lon) cos(lat),
// y = r sin(lon) cos(lat), z = r sin(lat), in the unit of the radius.
Vector3 sphericalToRect(const SphericalPos& position);

// Spherical position of a vector: radius = sqrt(x^2 + y^2 + z^2) (squares
// added in the order x, y, z), lon = arcTangent2(y, x) in [-pi, pi), not
// reduced, lat = arcSine(z / radius). A vector on the z axis gets lon 0 and
// lat +-pi/2; the zero vector gives lon 0, lat 0, radius 0.
SphericalPos rectToSpherical(const Vector3& vector);

}  // namespace vantrel
