// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/observe/steady_sky.hpp"

#include <algorithm>
#include <cmath>

#include "ephem/angle_helpers.hpp"
#include "ephem/time_units.hpp"

namespace vantrel::observe {

namespace {

// Rounding off whole turns makes the longitude go the short way across zero: from 6.2 to 0.1 the
// raw step of -6.1 becomes about +0.18.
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
    // Division truncates toward zero, so times before the epoch need one less to keep f in [0, 1).
    // With a spacing of 3600, since = -1 gives index -1 and f = 3599/3600.
    const long index = since / spacing - (since % spacing < 0 ? 1 : 0);
    const double f = static_cast<double>(since - index * spacing) / static_cast<double>(spacing);
    const JupiterAndSun& a = node(index);
    // This call may insert while a is still in use, so nodes_ must be a container whose references
    // survive insertion, as std::map's do.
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

// Turning changes the altitude by at most cos(latitude) times the turning rate; at 60 degrees this
// gives 182 degrees a day. The added 1 keeps the bound above zero at the poles, where steadyFor
// would otherwise divide by almost nothing.
double siteAltitudeRateBoundDegPerSecond(double latitudeDeg) {
    const double site = (362.0 * std::cos(latitudeDeg * degToRad) + 1.0) / secondsPerDay;
    return std::min(site, altitudeRateBoundDegPerSecond);
}

// The margin counts alike on both sides of the limit, and the time is rounded down so that it
// never exceeds what the rate proves. A margin within the slack gives zero.
std::chrono::seconds steadyFor(double marginDeg, double rateDegPerSecond) {
    const double proved = (std::abs(marginDeg) - steadyMarginSlackDeg) / rateDegPerSecond;
    return std::chrono::seconds(proved > 0.0 ? static_cast<long>(std::floor(proved)) : 0L);
}

// Positive while rising in the east, negative in the west, with azimuth counted from north through
// east. At latitude 60 and azimuth 90 it is about 0.0021 degrees per second.
double turningAltitudeRateDegPerSecond(double latitudeDeg, double azimuthDeg) {
    constexpr double siderealDegPerSecond = 360.9856 / secondsPerDay;
    return std::cos(latitudeDeg * degToRad) * std::sin(azimuthDeg * degToRad) *
           siderealDegPerSecond;
}

std::chrono::seconds steadyAhead(double altitudeDeg, double errorDeg, double limitDeg,
                                 double turningRateDegPerSecond) {
    const double margin = altitudeDeg - limitDeg;
    const double a = std::abs(margin) - errorDeg - steadyMarginSlackDeg;
    // Near the zenith and nadir the azimuth can swing quickly, and the altitude's acceleration
    // grows with it. The negated comparison also turns away a NaN.
    if (std::abs(altitudeDeg) > steadyAheadAltitudeDeg || !(a > 0.0)) {
        return std::chrono::seconds(0);
    }
    // The distance's rate, away from the limit counted positive.
    const double b = (margin > 0.0 ? turningRateDegPerSecond : -turningRateDegPerSecond) -
                     turningRateSlackDegPerSecond;
    const double k = altitudeAccelerationBoundDegPerSecond2;
    // The positive root of a + b t - k t^2 / 2 = 0: the earliest time the distance could be used
    // up if the acceleration worked against it throughout.
    const double root = (b + std::sqrt(b * b + 2.0 * k * a)) / k;
    const double kept =
        std::min(std::floor(root) - 1.0, static_cast<double>(longestSteadyAhead.count()));
    return std::chrono::seconds(kept > 0.0 ? static_cast<long>(kept) : 0L);
}

TurningSpans steadyTurning(double altitudeDeg, double azimuthDeg, double errorDeg, double limitDeg,
                           double latitudeDeg) {
    const TurningSpans none{std::chrono::seconds(0), std::chrono::seconds(0)};
    const double longest = static_cast<double>(longestSteadyTurning.count());
    // The rate slack is charged for the longest span, so the band covers no more than that; held()
    // must keep its cap at the same length.
    const double band = errorDeg + turningRateSlackDegPerSecond * longest + steadyMarginSlackDeg;
    const bool above = altitudeDeg > limitDeg;
    const double edgeDeg = above ? limitDeg + band : limitDeg - band;
    if (!(std::abs(edgeDeg) < 90.0)) {
        return none;
    }
    const double phi = latitudeDeg * degToRad;
    const double h = altitudeDeg * degToRad;
    const double a = azimuthDeg * degToRad;
    // The declination and the hour angle (west of the meridian positive).
    const double sinDec = std::sin(phi) * std::sin(h) + std::cos(phi) * std::cos(h) * std::cos(a);
    const double cosDecSinH = -std::cos(h) * std::sin(a);
    const double cosDecCosH =
        std::cos(phi) * std::sin(h) - std::sin(phi) * std::cos(h) * std::cos(a);
    // This is cos(latitude) times cos(declination), the swing of sin(altitude) over a turn. Near a
    // pole it vanishes and the division for c would lose its meaning.
    const double scale = std::cos(phi) * std::hypot(cosDecSinH, cosDecCosH);
    if (!(scale > 1e-3)) {
        return none;
    }
    // Solves sin(edge) = sin(phi) sin(dec) + scale cos(H) for cos(H). On the equator with
    // declination 0, an edge at 30 degrees gives c = 0.5, a reach of 60 degrees.
    const double c = (std::sin(edgeDeg * degToRad) - std::sin(phi) * sinDec) / scale;
    // The hour angles still to turn, after and before, radians.
    double after = twoPi;
    double before = twoPi;
    if (above) {
        // Beyond the edge while cos H > c.
        if (c >= 1.0) {
            return none;
        }
        if (c > -1.0) {
            const double reach = std::acos(c);
            const double hourAngle = std::atan2(cosDecSinH, cosDecCosH);
            // The altitude may be past the limit yet still inside the band, where nothing is
            // proved.
            if (!(std::abs(hourAngle) < reach)) {
                return none;
            }
            // With a reach of 60 degrees and an hour angle of -20, 80 degrees remain after and 40
            // before.
            after = reach - hourAngle;
            before = reach + hourAngle;
        }
    } else {
        // Beyond the edge while cos H < c.
        if (c <= -1.0) {
            return none;
        }
        if (c < 1.0) {
            const double reach = std::acos(c);
            double hourAngle = std::atan2(cosDecSinH, cosDecCosH);
            // The arc below the edge is centred on the lower culmination, so angles run from 0 to
            // a full turn to keep it in one piece. With a reach of 60, -100 becomes 260, leaving
            // 40 after and 200 before.
            hourAngle += hourAngle < 0.0 ? twoPi : 0.0;
            if (!(hourAngle > reach && hourAngle < twoPi - reach)) {
                return none;
            }
            after = twoPi - reach - hourAngle;
            before = hourAngle - reach;
        }
    }
    constexpr double siderealRadPerSecond = 360.9856 / secondsPerDay * degToRad;
    const auto held = [&](double turn) {
        const double kept = std::min(std::floor(turn / siderealRadPerSecond) - 1.0, longest);
        return std::chrono::seconds(kept > 0.0 ? static_cast<long>(kept) : 0L);
    };
    return TurningSpans{held(after), held(before)};
}

ProvedTest::ProvedTest(std::function<SteadyAnswer(UtSeconds)> evaluate)
    : evaluate_(std::move(evaluate)) {
    known_.reserve(kept);
}

// A known answer serves any instant within its proved reach; otherwise evaluate_ runs and its
// answer is kept. The result is thus only as right as the spans evaluate_ reports.
bool ProvedTest::operator()(UtSeconds t) {
    for (const Known& k : known_) {
        // The steady span holds both ways, the others one way each. Known at second 100 with
        // steady 5, behind 0 and ahead 60, an answer covers 150 but not 90.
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
        // Once full, the slots are overwritten in turn, however often an answer has been used.
        known_[next_] = found;
        next_ = (next_ + 1) % kept;
    }
    return found.answer.value;
}

}  // namespace vantrel::observe
