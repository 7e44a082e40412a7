// SPDX-License-Identifier: GPL-3.0-or-later
// The light time proved from a fit of Jupiter's position: the distance from the
// fitted Jupiter and the summed Earth, its bound, and the rounding it survives.
#include "kov3/states/light_time_fits.hpp"

#include <bit>
#include <cmath>

#include "ephem/constants.hpp"
#include "ephem/planet_position.hpp"

namespace vantrel {
namespace {

constexpr double u = unitRoundoff;
// geocentricPosition's distance against the exact distance of its inputs:
// two spherical-to-rectangular conversions (a sine or cosine within one unit
// in the last place, two products), the difference and the root of the sum
// of squares, each relative to the lengths involved; taken with room to spare.
constexpr double distanceRoundings = 64.0;

}  // namespace

float roundedLightTime(double distance) {
    return static_cast<float>(distance * lightCenturiesPerAU);
}

std::optional<float> certifiedLightTime(double distance, double bound) {
    if (!std::isfinite(distance) || !std::isfinite(bound) || !(bound >= 0.0)) {
        return std::nullopt;
    }
    // The ends moved outward by the rounding of the subtraction and addition.
    const double reach = bound + 4.0 * u * std::fabs(distance);
    const float low = roundedLightTime(distance - reach);
    const float high = roundedLightTime(distance + reach);
    if (std::bit_cast<uint32_t>(low) != std::bit_cast<uint32_t>(high)) {
        return std::nullopt;
    }
    return low;
}

std::optional<float> LightTimeFits::lightTime(const TermStore& terms, double T,
                                              const SphericalPos& earth) {
    const long span = static_cast<long>(std::floor(T * daysPerJulianCentury / spanDays));
    if (span != span_ || terms.contentsId() != contentsId_) {
        span_ = span;
        contentsId_ = terms.contentsId();
        fitted_ = false;
        return std::nullopt;
    }
    if (!fitted_) {
        const double start = static_cast<double>(span) * spanDays / daysPerJulianCentury;
        const double end = static_cast<double>(span + 1) * spanDays / daysPerJulianCentury;
        fit_ = fitPlanet(terms, jupiterPlanet, start, end);
        fitted_ = true;
    }
    if (T < fit_.middle - fit_.halfWidth || T > fit_.middle + fit_.halfWidth) {
        return std::nullopt;  // the span's ends, as rounded, missed T
    }
    const SphericalPos jupiter = fittedPosition(fit_, T);
    const double distance = geocentricPosition(jupiter, earth).radius;
    // Two positions (r, l, b) and (r', l', b') lie at most
    // |r - r'| + r (|l - l'| + |b - b'|) apart, with r the larger radius.
    const double largerRadius = jupiter.radius + fit_.bounds[2];
    const double bound = fit_.bounds[2] + largerRadius * (fit_.bounds[0] + fit_.bounds[1]) +
                         distanceRoundings * u * (largerRadius + earth.radius + distance);
    return certifiedLightTime(distance, bound);
}

}  // namespace vantrel
