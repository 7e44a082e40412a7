// SPDX-License-Identifier: GPL-3.0-or-later
// The theory arguments: mean longitudes, perijoves and nodes of the four
// satellites from the element table, and the six further angles of the theory.
#include "jsats/argument_store.hpp"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "ephem/angle_helpers.hpp"
#include "ephem/constants.hpp"
#include "jsats/single_degrees.hpp"

namespace vantrel {
namespace {

// One row of the element table: degrees at t = 0 and degrees per day.
struct OrbitElements {
    double longitudeAtEpoch, longitudeRate;
    double perijoveAtEpoch, perijoveRate;
    double nodeAtEpoch, nodeRate;
};

// Satellites I to IV, full double precision as published in the method of
// higher accuracy (Meeus, Astronomical Algorithms, chapter "Positions of the
// Satellites of Jupiter"). The longitudes at the epoch carry five decimals and
// their daily motions nine: l1 - 3 l2 + 2 l3 = 180 degrees and
// n1 - 3 n2 + 2 n3 = 0 hold to 1e-5 degrees and 2e-9 degrees per day.
constexpr std::array<OrbitElements, 4> elementTable = {{
    {106.07947, 203.488955432, 58.3329, 0.16103936, 311.0793, -0.13279430},
    {175.72938, 101.374724550, 132.8959, 0.04647985, 100.5099, -0.03263047},
    {120.55434, 50.317609110, 187.2887, 0.00712740, 119.1688, -0.00717704},
    {84.44868, 21.571071314, 335.3418, 0.00183998, 322.5729, -0.00175934},
}};

// Days of dynamical time from JDE 2443000.5 (1976 August 10.0).
constexpr double epochOffsetDays = 8544.5;

// Principal inequality in the longitude of Jupiter, in degrees: the first term
// is formed and stored, then the second is added.
double principalInequality(double t) {
    double gamma = 0.33033f * std::sin(singleDegrees(163.679f) + (0.0010512 * degToRad) * t);
    gamma += 0.03439f * std::sin(singleDegrees(34.486f) - (0.0161731 * degToRad) * t);
    return gamma;
}

[[noreturn]] void rejectSatellite(int i) {
    throw std::invalid_argument("ArgumentStore: satellite number " + std::to_string(i) +
                                " is outside 1 to 4");
}

}  // namespace

double& ArgumentStore::meanLongitude(int i) {
    switch (i) {
        case 1:
            return l1;
        case 2:
            return l2;
        case 3:
            return l3;
        case 4:
            return l4;
        default:
            rejectSatellite(i);
    }
}

double& ArgumentStore::sigma(int i) {
    switch (i) {
        case 1:
            return Sigma1;
        case 2:
            return Sigma2;
        case 3:
            return Sigma3;
        case 4:
            return Sigma4;
        default:
            rejectSatellite(i);
    }
}

double& ArgumentStore::perijove(int i) {
    switch (i) {
        case 1:
            return pi1;
        case 2:
            return pi2;
        case 3:
            return pi3;
        case 4:
            return pi4;
        default:
            rejectSatellite(i);
    }
}

double& ArgumentStore::node(int i) {
    switch (i) {
        case 1:
            return omega1;
        case 2:
            return omega2;
        case 3:
            return omega3;
        case 4:
            return omega4;
        default:
            rejectSatellite(i);
    }
}

void galileanArguments(ArgumentStore& store, double T) {
    if (store.computed && store.lastInstant == T) {
        return;
    }
    const double t = daysPerJulianCentury * T + epochOffsetDays;

    store.Gamma = principalInequality(t);
    store.PhiLambda = singleDegrees(191.8132f) + (0.17390023 * degToRad) * t;
    store.psi = singleDegrees(316.5182f) - (0.00000208 * degToRad) * t;
    store.G = (static_cast<double>(30.23756f) + 0.0830925701 * t + store.Gamma) * degToRad;
    store.Gprime = singleDegrees(31.97853f) + (0.0334597339 * degToRad) * t;
    store.PiJ = 13.469942 * degToRad;

    for (int i = 1; i <= 4; ++i) {
        const OrbitElements& row = elementTable[static_cast<std::size_t>(i - 1)];
        store.meanLongitude(i) =
            reduceAngle((row.longitudeAtEpoch + row.longitudeRate * t) * degToRad);
        store.perijove(i) = (row.perijoveAtEpoch + row.perijoveRate * t) * degToRad;
        store.node(i) = (row.nodeAtEpoch + row.nodeRate * t) * degToRad;
    }

    store.lastInstant = T;
    store.computed = true;
}

}  // namespace vantrel
