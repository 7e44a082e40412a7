// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/observe/steady_sky.hpp"

#include <algorithm>
#include <cmath>

#include "ephem/angle_helpers.hpp"
#include "ephem/time_units.hpp"

namespace vantrel::observe {

namespace {

SphericalPos between(const SphericalPos& a, const SphericalPos& b, double f) {
    double lonStep = b.lon - a.lon;
    lonStep -= twoPi * std::round(lonStep / twoPi);
    return SphericalPos{reduceAngle(a.lon + lonStep * f), a.lat + (b.lat - a.lat) * f,
                        a.radius + (b.radius - a.radius) * f};
}

}  // namespace

JupiterAndSun NodeInterpolatedBodies::at(UtSeconds t) {
    const long spacing = std::chrono::seconds(interpolationNodeSpacing).count();
    const long since = t.time_since_epoch().count();
    const long index = since / spacing - (since % spacing < 0 ? 1 : 0);
    const double f = static_cast<double>(since - index * spacing) / static_cast<double>(spacing);
    const JupiterAndSun& a = node(index);
    const JupiterAndSun& b = node(index + 1);
    return JupiterAndSun{a.T + (b.T - a.T) * f, between(a.jupiter, b.jupiter, f),
                         between(a.sun, b.sun, f)};
}

const JupiterAndSun& NodeInterpolatedBodies::node(long index) {
    auto found = nodes_.find(index);
    if (found == nodes_.end()) {
        const UtSeconds at{index * std::chrono::seconds(interpolationNodeSpacing)};
        found = nodes_.emplace(index, bodies_.geocentric(julianDay(at))).first;
    }
    return found->second;
}

double siteAltitudeRateBoundDegPerSecond(double latitudeDeg) {
    const double site = (362.0 * std::cos(latitudeDeg * degToRad) + 1.0) / secondsPerDay;
    return std::min(site, altitudeRateBoundDegPerSecond);
}

std::chrono::seconds steadyFor(double marginDeg, double rateDegPerSecond) {
    const double proved = (std::abs(marginDeg) - steadyMarginSlackDeg) / rateDegPerSecond;
    return std::chrono::seconds(proved > 0.0 ? static_cast<long>(std::floor(proved)) : 0L);
}

double turningAltitudeRateDegPerSecond(double latitudeDeg, double azimuthDeg) {
    constexpr double siderealDegPerSecond = 360.9856 / secondsPerDay;
    return std::cos(latitudeDeg * degToRad) * std::sin(azimuthDeg * degToRad) *
           siderealDegPerSecond;
}

std::chrono::seconds steadyAhead(double altitudeDeg, double errorDeg, double limitDeg,
                                 double turningRateDegPerSecond) {
    const double margin = altitudeDeg - limitDeg;
    const double a = std::abs(margin) - errorDeg - steadyMarginSlackDeg;
    if (std::abs(altitudeDeg) > steadyAheadAltitudeDeg || !(a > 0.0)) {
        return std::chrono::seconds(0);
    }
    // The distance's rate, away from the limit counted positive.
    const double b = (margin > 0.0 ? turningRateDegPerSecond : -turningRateDegPerSecond) -
                     turningRateSlackDegPerSecond;
    const double k = altitudeAccelerationBoundDegPerSecond2;
    const double root = (b + std::sqrt(b * b + 2.0 * k * a)) / k;
    const double kept =
        std::min(std::floor(root) - 1.0, static_cast<double>(longestSteadyAhead.count()));
    return std::chrono::seconds(kept > 0.0 ? static_cast<long>(kept) : 0L);
}

ProvedTest::ProvedTest(std::function<SteadyAnswer(UtSeconds)> evaluate)
    : evaluate_(std::move(evaluate)) {
    known_.reserve(kept);
}

bool ProvedTest::operator()(UtSeconds t) {
    for (const Known& k : known_) {
        const auto reach = std::max(k.answer.steady, t < k.at ? k.answer.behind : k.answer.ahead);
        if ((t < k.at ? k.at - t : t - k.at) <= reach) {
            return k.answer.value;
        }
    }
    const Known found{t, evaluate_(t)};
    ++evaluations_;
    if (known_.size() < kept) {
        known_.push_back(found);
    } else {
        known_[next_] = found;
        next_ = (next_ + 1) % kept;
    }
    return found.answer.value;
}

}  // namespace vantrel::observe
