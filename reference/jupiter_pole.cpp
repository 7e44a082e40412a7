// SPDX-License-Identifier: GPL-3.0-or-later
// Jupiter's north pole from the IAU rotation elements (Archinal et al.,
// Celest. Mech. Dyn. Astr. 130:22 (2018)).
#include "reference/jupiter_pole.hpp"

#include <cmath>
#include <numbers>

#include "ephem/julian_day.hpp"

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

constexpr double radiansPerDegree = std::numbers::pi / 180.0;

double valueAt(const PoleElement& element, double T) {
    return (element.atJ2000 + element.perCentury * T) * radiansPerDegree;
}

}  // namespace

Vector3 jupiterPole(double jdTT) {
    const double T = julianCenturies(jdTT);
    const double alpha = valueAt(poleRightAscension, T);
    const double delta = valueAt(poleDeclination, T);
    return {std::cos(delta) * std::cos(alpha), std::cos(delta) * std::sin(alpha), std::sin(delta)};
}

}  // namespace vantrel
