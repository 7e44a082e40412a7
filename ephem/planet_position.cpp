// SPDX-License-Identifier: GPL-3.0-or-later
// Heliocentric positions summed from the term store, and geocentric positions
// by the difference of rectangular vectors.
#include "ephem/planet_position.hpp"

#include <algorithm>
#include <cmath>

#include "ephem/angle_helpers.hpp"

namespace vantrel {

namespace {

constexpr double centuriesPerMillennium = 10.0;
constexpr int highestPower = 5;

// Sum of amplitude * cos(frequency * tau + phase) over one block, in slot order.
double blockSum(const TermStore& store, const TermBlock& block, double tau) {
    double s = 0.0;
    for (const PlanetTerm& term : blockTerms(store, block)) {
        s += term.amplitude * std::cos(term.frequency * tau + term.phase);
    }
    return s;
}

// One coordinate's series: the block sums of powers 0 to 5 added from power 0
// up, each times its power of tau formed by repeated multiplication.
double coordinateSum(const TermStore& store, int16_t planet, int coordinate, double tau) {
    double sum = 0.0;
    double t = 1.0;
    for (int power = 0; power <= highestPower; ++power) {
        const double s = blockSum(store, store.block(planet, coordinate, power), tau);
        sum = s * t + sum;
        t = tau * t;
    }
    return sum;
}

}  // namespace

std::span<const PlanetTerm> blockTerms(const TermStore& store, const TermBlock& block) {
    // Slots outside 1 to capacity (a block reaching past a full store) add nothing.
    const int first = std::max(block.start + 1, 1);
    const int last = std::min(block.start + block.count, TermStore::capacity);
    if (first > last) {
        return {};
    }
    return {&store.slot(first), static_cast<std::size_t>(last - first + 1)};
}

SphericalPos heliocentricSums(const TermStore& store, int16_t planet, double T) {
    const double tau = T / centuriesPerMillennium;
    const double longitude = coordinateSum(store, planet, 1, tau);
    const double latitude = coordinateSum(store, planet, 2, tau);
    const double radius = coordinateSum(store, planet, 3, tau);
    return SphericalPos{longitude, latitude, radius};
}

SphericalPos heliocentricPosition(const TermStore& store, int16_t planet, double T) {
    const SphericalPos sums = heliocentricSums(store, planet, T);
    return SphericalPos{reduceAngle(sums.lon), sums.lat, sums.radius};
}

SphericalPos geocentricPosition(const SphericalPos& planet, const SphericalPos& earth) {
    const Vector3 p = sphericalToRect(planet);
    const Vector3 e = sphericalToRect(earth);
    const Vector3 difference{p.x - e.x, p.y - e.y, p.z - e.z};
    SphericalPos geocentric = rectToSpherical(difference);
    if (geocentric.lon < 0.0) {
        geocentric.lon += twoPi;
    }
    return geocentric;
}

}  // namespace vantrel
