// Angle and vector helpers built on the principal-value arctangent.
#pragma once

#include "shared_types.hpp"

namespace vantrel {

inline constexpr double halfPi = 1.5707963267948966;
inline constexpr double pi = 3.141592653589793;
inline constexpr double twoPi = 6.283185307179586;
inline constexpr double degToRad = 0.017453292519943295;  // the double nearest pi/180

// Arcsine of x as arctan(x / sqrt(1 - x*x)); 0 for x = 0, +-pi/2 for |x| >= 1.
double arcSine(double x);
// Angle of the point (x, y) in [-pi, pi); (0, 0) gives 0, the negative x axis -pi.
double arcTangent2(double y, double x);
// The same direction in [0, 2pi): a - 2pi * floor(a / 2pi).
double reduceAngle(double angle);
Vector3 sphericalToRect(const SphericalPos& position);
// lon in [-pi, pi); the zero vector gives lon 0, lat 0, radius 0.
SphericalPos rectToSpherical(const Vector3& vector);

}  // namespace vantrel
