// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/face/jupiter_rotation.hpp"

#include <cmath>
#include <numbers>

namespace vantrel::face {
namespace {

constexpr double radiansPerDegree = std::numbers::pi / 180.0;
constexpr double daysPerJulianCentury = 36525.0;

// Right ascension and declination of the pole: value at J2000 and rate per
// Julian century, in degrees.
struct PoleElement {
    double atJ2000;
    double perCentury;
};
constexpr PoleElement poleRightAscension{268.056595, -0.006499};
constexpr PoleElement poleDeclination{64.495303, 0.002413};

double valueAt(const PoleElement& element, double T) {
    return (element.atJ2000 + element.perCentury * T) * radiansPerDegree;
}

}  // namespace

Vector3 rotationPole(double d) {
    const double T = d / daysPerJulianCentury;
    const double alpha = valueAt(poleRightAscension, T);
    const double delta = valueAt(poleDeclination, T);
    return {std::cos(delta) * std::cos(alpha), std::cos(delta) * std::sin(alpha), std::sin(delta)};
}

Vector3 equatorNode(const Vector3& pole) {
    // (0, 0, 1) x pole, normalised.
    const double length = std::hypot(pole.x, pole.y);
    return {-pole.y / length, pole.x / length, 0.0};
}

}  // namespace vantrel::face
