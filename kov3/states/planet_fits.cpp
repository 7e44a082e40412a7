// SPDX-License-Identifier: GPL-3.0-or-later
// The light time proved from a fit of Jupiter's position: the distance from the
// fitted Jupiter and the summed Earth, its bound, and the rounding it survives.
#include "kov3/states/planet_fits.hpp"

#include <bit>
#include <cmath>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <mutex>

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
// T beyond which no span is fitted (a million years; the dialogue's years
// lie within 80 centuries of J2000).
constexpr double largestCenturies = 1e4;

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

namespace {

// The fits made lately by any chain of the process, so that the sweep's
// workers and the second refinement fit each span of a store once. A fit is
// a function of the store's contents (named by contentsId), the planet and
// the span alone, so a fit taken from here is the one the chain would make.
class RecentFits {
  public:
    // The fit of the planet over the span of spanDays days, made now where
    // none is kept.
    PlanetFit fit(const TermStore& terms, int16_t planet, double spanDays, long span) {
        const Key key{terms.contentsId(), planet, spanDays, span};
        {
            const std::lock_guard lock(mutex_);
            for (const Entry& entry : entries_) {
                if (entry.key == key) {
                    return entry.fit;
                }
            }
        }
        const double start = static_cast<double>(span) * spanDays / daysPerJulianCentury;
        const double end = static_cast<double>(span + 1) * spanDays / daysPerJulianCentury;
        const PlanetFit made = fitPlanet(terms, planet, start, end);
        const std::lock_guard lock(mutex_);
        entries_[next_] = {key, made};
        next_ = (next_ + 1) % entries_.size();
        return made;
    }

  private:
    struct Key {
        uint64_t contentsId = 0;
        int16_t planet = -1;
        double spanDays = 0.0;
        long span = LONG_MIN;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        PlanetFit fit;
    };
    // A month's Earth spans and Jupiter's, with room for a few workers'
    // look-ahead into the next month.
    static constexpr std::size_t keptFits = 64;

    std::mutex mutex_;
    std::array<Entry, keptFits> entries_{};
    std::size_t next_ = 0;
};

// Never destroyed: a worker still running at exit may be using it.
RecentFits& recentFits() {
    static RecentFits* const fits = new RecentFits;
    return *fits;
}

// Makes the fit over T's span of spanDays days the planet's current one: the
// kept one where it is made for that span and store, else a new fit in place
// of the span used less recently; false for a T with no span number.
bool ensureFit(PlanetFits::KeptFits& kept, const TermStore& terms, int16_t planet, double spanDays,
               double T) {
    if (!(std::fabs(T) < largestCenturies)) {
        return false;
    }
    const long span = static_cast<long>(std::floor(T * daysPerJulianCentury / spanDays));
    const auto holds = [&](const PlanetFits::SpanFit& spanFit) {
        return spanFit.fitted && spanFit.span == span && spanFit.contentsId == terms.contentsId();
    };
    if (holds(kept.spans[kept.current])) {
        return true;
    }
    kept.current = 1 - kept.current;
    PlanetFits::SpanFit& spanFit = kept.spans[kept.current];
    if (!holds(spanFit)) {
        spanFit.fit = recentFits().fit(terms, planet, spanDays, span);
        spanFit.span = span;
        spanFit.contentsId = terms.contentsId();
        spanFit.fitted = true;
    }
    return true;
}

// The planet at T from the fit, where it was made for the store and T lies in
// its span.
std::optional<FittedPlanet> fittedAt(const PlanetFits::SpanFit& spanFit, const TermStore& terms,
                                     double T) {
    const PlanetFit& fit = spanFit.fit;
    if (!spanFit.fitted || terms.contentsId() != spanFit.contentsId ||
        T < fit.middle - fit.halfWidth || T > fit.middle + fit.halfWidth) {
        return std::nullopt;
    }
    const SphericalPos fitted = fittedPosition(fit, T);
    // The longitude reduced as heliocentricPosition reduces it; fitPlanet's
    // bound holds up to whole turns, and this reduction adds its own rounding
    // (the multiple of 2pi formed and subtracted).
    const double reduction = 4.0 * u * (std::fabs(fitted.lon) + twoPi);
    return FittedPlanet{{reduceAngle(fitted.lon), fitted.lat, fitted.radius},
                        std::max(fit.bounds[0] + reduction, fit.bounds[1]),
                        fit.bounds[2]};
}

}  // namespace

std::optional<float> PlanetFits::lightTime(const TermStore& terms, double T,
                                           const SphericalPos& earth, double earthPlace) {
    if (!ensureFit(jupiter_, terms, jupiterPlanet, jupiterSpanDays, T)) {
        return std::nullopt;
    }
    const std::optional<FittedPlanet> jupiter = jupiterAt(terms, T);
    if (!jupiter) {
        return std::nullopt;
    }
    const double distance = geocentricPosition(jupiter->position, earth).radius;
    const double bound =
        placeBound(*jupiter) + earthPlace +
        distanceRoundings * u * (jupiter->position.radius + earth.radius + distance);
    return certifiedLightTime(distance, bound);
}

std::optional<FittedPlanet> PlanetFits::jupiterAt(const TermStore& terms, double T) const {
    return fittedAt(jupiter_.spans[jupiter_.current], terms, T);
}

std::optional<FittedPlanet> PlanetFits::earthAt(const TermStore& terms, double T) {
    if (!ensureFit(earth_, terms, earthPlanet, earthSpanDays, T)) {
        return std::nullopt;
    }
    return fittedAt(earth_.spans[earth_.current], terms, T);
}

double placeBound(const FittedPlanet& planet) {
    // Two positions (r, l, b) and (r', l', b') lie at most
    // |r - r'| + r (|l - l'| + |b - b'|) apart, with r the larger radius.
    const double largerRadius = planet.position.radius + planet.radius;
    return planet.radius + largerRadius * 2.0 * planet.angle;
}

}  // namespace vantrel
