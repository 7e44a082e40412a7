// SPDX-License-Identifier: GPL-3.0-or-later
// The light time proved from a fit of Jupiter's position: the distance from the
// fitted Jupiter and the summed Earth, its bound, and the rounding it survives.
#include "kov3/states/jupiter_fits.hpp"

#include <bit>
#include <cmath>

#include <algorithm>

#include "ephem/angle_helpers.hpp"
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

std::optional<float> JupiterFits::lightTime(const TermStore& terms, double T,
                                            const SphericalPos& earth) {
    const long span = static_cast<long>(std::floor(T * daysPerJulianCentury / spanDays));
    if (span != span_ || terms.contentsId() != contentsId_ || !fitted_) {
        const double start = static_cast<double>(span) * spanDays / daysPerJulianCentury;
        const double end = static_cast<double>(span + 1) * spanDays / daysPerJulianCentury;
        fit_ = fitPlanet(terms, jupiterPlanet, start, end);
        span_ = span;
        contentsId_ = terms.contentsId();
        fitted_ = true;
    }
    const std::optional<FittedJupiter> jupiter = jupiterAt(terms, T);
    if (!jupiter) {
        return std::nullopt;
    }
    const double distance = geocentricPosition(jupiter->position, earth).radius;
    const double bound =
        placeBound(*jupiter) +
        distanceRoundings * u * (jupiter->position.radius + earth.radius + distance);
    return certifiedLightTime(distance, bound);
}

std::optional<FittedJupiter> JupiterFits::jupiterAt(const TermStore& terms, double T) const {
    if (!fitted_ || terms.contentsId() != contentsId_ || T < fit_.middle - fit_.halfWidth ||
        T > fit_.middle + fit_.halfWidth) {
        return std::nullopt;
    }
    const SphericalPos fitted = fittedPosition(fit_, T);
    // The longitude reduced as heliocentricPosition reduces it; fitPlanet's
    // bound holds up to whole turns, and this reduction adds its own rounding
    // (the multiple of 2pi formed and subtracted).
    const double reduction = 4.0 * u * (std::fabs(fitted.lon) + twoPi);
    return FittedJupiter{{reduceAngle(fitted.lon), fitted.lat, fitted.radius},
                         std::max(fit_.bounds[0] + reduction, fit_.bounds[1]),
                         fit_.bounds[2]};
}

double placeBound(const FittedJupiter& jupiter) {
    // Two positions (r, l, b) and (r', l', b') lie at most
    // |r - r'| + r (|l - l'| + |b - b'|) apart, with r the larger radius.
    const double largerRadius = jupiter.position.radius + jupiter.radius;
    return jupiter.radius + largerRadius * 2.0 * jupiter.angle;
}

}  // namespace vantrel
