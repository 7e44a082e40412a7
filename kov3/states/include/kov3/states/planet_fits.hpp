// SPDX-License-Identifier: GPL-3.0-or-later
// Jupiter's and the Earth's heliocentric positions fitted over spans of time:
// the single-precision light time of instantPlanets without summing Jupiter's
// series at T, where the fit proves its value, and the planets of the views
// with the fits' bounds.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "ephem/planet_fit.hpp"
#include "ephem/shared_types.hpp"
#include "ephem/term_store.hpp"

namespace vantrel {

// Light time in Julian centuries per AU: 0.0057755183 days / 36525.
inline constexpr double lightCenturiesPerAU = 1.5812507323750856e-07;

// The light time from the Earth-Jupiter distance as instantPlanets takes it:
// distance x lightCenturiesPerAU, rounded to single precision.
// Given the distance in AU; returns Julian centuries.
float roundedLightTime(double distance);

// roundedLightTime's value where every distance within `bound` of `distance`
// (AU) gives the same one; nullopt where two of them differ, or where either
// number is not finite or the bound negative. The product and the rounding to
// single precision never decrease as the distance grows, so the two ends of
// the interval decide.
std::optional<float> certifiedLightTime(double distance, double bound);

// A planet's fitted heliocentric position and how far it may lie from the
// summed one: the angles within `angle` radians each, the radius within
// `radius` AU.
struct FittedPlanet {
    SphericalPos position;  // lon in [0, 2pi) as heliocentricPosition gives it
    double angle;
    double radius;
};

// How far the fitted planet may lie from the summed one, in AU.
double placeBound(const FittedPlanet& planet);

// Fits of Jupiter's and the Earth's heliocentric positions, each over spans of
// its own length in T, the last two spans of each kept (a sweep's workers
// take a slice's end before its inside, which may lie in the span before).
// One object per evaluation chain, owned by the caller (not shared between
// threads); it holds no reference to the term store it is given. An instant
// in neither of the planet's kept spans, or a store reloaded since (another
// contentsId), fits the planet over the instant's span first (nodeCount
// sums, or the same fit made lately for the same store by any chain of the
// process), in place of the span used less recently. What a fit gives at an
// instant depends on the store and the instant only, not on the instants
// asked for before.
class PlanetFits {
  public:
    // Jupiter moves slowly enough for 32 days; the Earth's series holds terms
    // of up to 1.6e5 radians a millennium, which 10 nodes follow over 2 days.
    static constexpr double jupiterSpanDays = 32.0;
    static constexpr double earthSpanDays = 2.0;

    // The light time planetsAtDynamicalTime computes at T (Julian centuries
    // of dynamical time from J2000) with the Earth at `earth`, within
    // `earthPlace` AU of its heliocentricPosition at T (0: that position),
    // where Jupiter's fit proves it; nullopt where the full series must be
    // summed.
    std::optional<float> lightTime(const TermStore& terms, double T, const SphericalPos& earth,
                                   double earthPlace = 0.0);

    // Jupiter at T from the fit that lightTime made for the same store, where
    // T lies in its span; nullopt otherwise (no fit made, or T outside it).
    std::optional<FittedPlanet> jupiterAt(const TermStore& terms, double T) const;

    // The Earth at T from its fit over T's span; nullopt for a T outside the
    // spans fitted (beyond a million years).
    std::optional<FittedPlanet> earthAt(const TermStore& terms, double T);

    // One planet's fit over one span.
    struct SpanFit {
        uint64_t contentsId = 0;
        long span = LONG_MIN;
        bool fitted = false;
        PlanetFit fit;
    };

    // A planet's kept spans, and which of them the last instant used.
    struct KeptFits {
        std::array<SpanFit, 2> spans;
        std::size_t current = 0;
    };

  private:
    KeptFits jupiter_;
    KeptFits earth_;
};

}  // namespace vantrel
