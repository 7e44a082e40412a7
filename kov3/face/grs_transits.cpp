// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/face/grs_transits.hpp"

#include <cmath>

#include "ephem/time_units.hpp"
#include "kov3/face/jupiter_rotation.hpp"

namespace vantrel::face {
namespace {

// Finds the instants at which the System II meridian catches up with the drifting spot. The signed
// angle between them, divided by their relative rate, gives both the first guess and each Newton
// correction. Each refined crossing then seeds the guess one relative turn later, so errors do not
// build up along the span.
constexpr double toleranceDays = 0.01 / secondsPerDay;
constexpr int mostNewtonSteps = 12;

// How far the meridian is past the spot at jdUT, degrees in (-180, 180].
double meridianPastSpot(const MeridianSource& meridians, const GrsLongitude& spot, double jdUT) {
    return longitudeDifferenceDeg(meridians.at(jdUT).systemIIDeg, spot.at(jdUT));
}

}  // namespace

std::vector<GrsTransit> grsTransits(const MeridianSource& meridians, const GrsLongitude& spot,
                                    double jdFrom, double jdTo) {
    const double systemIIRate = primeMeridians[static_cast<int>(RotationSystem::II)].degPerDay;
    const double rate = systemIIRate - spot.driftDegPerMonth() / daysPerDriftMonth;
    std::vector<GrsTransit> transits;
    // The first guess: the crossing ahead of the span's start (or at it).
    const double past = meridianPastSpot(meridians, spot, jdFrom);
    // The wait is the angle still to turn: 90 deg short of the spot gives 90 / rate, 90 deg past
    // it gives 270 / rate.
    double guess = jdFrom + (past <= 0.0 ? -past : 360.0 - past) / rate;
    // The extra degree of turning admits a guess just after jdTo whose refined crossing falls
    // before it.
    while (guess < jdTo + 1.0 / rate) {
        double t = guess;
        for (int step = 0; step < mostNewtonSteps; ++step) {
            const double correction = meridianPastSpot(meridians, spot, t) / rate;
            t -= correction;
            if (std::abs(correction) < toleranceDays)
                break;
        }
        if (t >= jdFrom && t < jdTo &&
            (transits.empty() || t - transits.back().jdUT > 0.5 / rate)) {
            transits.push_back({t, spot.at(t)});
        }
        guess = t + 360.0 / rate;
    }
    return transits;
}

}  // namespace vantrel::face
