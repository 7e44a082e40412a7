// SPDX-License-Identifier: GPL-3.0-or-later
// Jupiter's north pole from the IAU rotation elements.
#include "ephem/jupiter_rotation_pole.hpp"

#include <cmath>

#include "ephem/angle_helpers.hpp"

namespace vantrel {
namespace {

// Right ascension and declination of the pole: value at J2000 and rate per
// Julian century, in degrees.
struct PoleElement {
    double atJ2000;
    double perCentury;
};
constexpr PoleElement poleRightAscension{268.056595, -0.006499};
constexpr PoleElement poleDeclination{64.495303, 0.002413};

double valueAt(const PoleElement& element, double T) {
    return (element.atJ2000 + element.perCentury * T) * degToRad;
}

}  // namespace

Vector3 jupiterRotationPole(double T) {
    const double alpha = valueAt(poleRightAscension, T);
    const double delta = valueAt(poleDeclination, T);
    return {std::cos(delta) * std::cos(alpha), std::cos(delta) * std::sin(alpha), std::sin(delta)};
}

}  // namespace vantrel
