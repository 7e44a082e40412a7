// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/states/planet_track.hpp"

#include "ephem/constants.hpp"

#include <cmath>
#include <numbers>

namespace vantrel {
namespace {

// Gives Jupiter's geocentric and heliocentric positions and the retarded time at any T by cubic
// interpolation between whole days. For each T, at gathers four daily nodes, which node computes
// from the term store on first use and keeps for later calls, and weights their values. Longitudes
// are unwrapped before the sum and reduced to one turn after it.
constexpr double twoPi = 2.0 * std::numbers::pi;
// Nodes kept before the oldest are dropped; a search runs forward.
constexpr std::size_t keptNodes = 16;

// The values' places in a node.
enum Value { GeoLon, GeoLat, GeoRadius, HelioLon, HelioLat, HelioRadius, LightTime };

// A longitude carried to within half a turn of a reference.
double nearTo(double longitude, double reference) {
    // For 0.01 against 6.28 the quotient rounds to -1, giving about 6.293, so the two lie close
    // together across the zero.
    return longitude - twoPi * std::round((longitude - reference) / twoPi);
}

double reduced(double longitude) {
    // fmod keeps the sign of its argument: -0.1 stays -0.1 and becomes about 6.183 below.
    const double r = std::fmod(longitude, twoPi);
    return r < 0.0 ? r + twoPi : r;
}

}  // namespace

const PlanetTrack::NodeValues& PlanetTrack::node(long day) {
    const auto found = nodes_.find(day);
    if (found != nodes_.end()) {
        return found->second;
    }
    if (nodes_.size() >= keptNodes) {
        nodes_.erase(nodes_.begin());
    }
    const double T = static_cast<double>(day) / daysPerJulianCentury;
    const InstantPlanets p = planetsAtDynamicalTime(terms_, T);
    // The order must follow the Value enumeration, by which at reads the node.
    const NodeValues values = {p.jupiterGeo.lon,   p.jupiterGeo.lat,   p.jupiterGeo.radius,
                               p.jupiterHelio.lon, p.jupiterHelio.lat, p.jupiterHelio.radius,
                               T - p.retardedT};
    return nodes_.emplace(day, values).first->second;
}

InstantPlanets PlanetTrack::at(double T) {
    const double days = T * daysPerJulianCentury;
    // Puts T between the two middle nodes: 10.25 days gives nodes 9 to 12. floor keeps this true
    // for negative days also.
    const auto first = static_cast<long>(std::floor(days)) - 1;
    // At u = 1.5 the weights are -0.0625, 0.5625, 0.5625 and -0.0625, with sum 1; at u = 1 only
    // node 1 counts.
    const double u = days - static_cast<double>(first);  // in [1, 2)
    // Lagrange weights on the nodes 0, 1, 2, 3.
    const std::array<double, 4> w = {
        -(u - 1.0) * (u - 2.0) * (u - 3.0) / 6.0, u * (u - 2.0) * (u - 3.0) / 2.0,
        -u * (u - 1.0) * (u - 3.0) / 2.0, u * (u - 1.0) * (u - 2.0) / 6.0};
    std::array<NodeValues, 4> n{};
    for (long i = 0; i < 4; ++i) {
        // Copied, since a later call of node may erase an entry.
        n[static_cast<std::size_t>(i)] = node(first + i);
    }
    const auto value = [&](Value v) {
        double sum = 0.0;
        for (std::size_t i = 0; i < 4; ++i) {
            double x = n[i][v];
            if (v == GeoLon || v == HelioLon) {
                // Without this, nodes at 6.28 and 0.01 would average to a longitude half a turn
                // away.
                x = nearTo(x, n[0][v]);
            }
            sum += w[i] * x;
        }
        return sum;
    };
    InstantPlanets planets{};
    planets.retardedT = T - value(LightTime);
    planets.jupiterGeo = {reduced(value(GeoLon)), value(GeoLat), value(GeoRadius)};
    planets.jupiterHelio = {reduced(value(HelioLon)), value(HelioLat), value(HelioRadius)};
    return planets;
}

}  // namespace vantrel
