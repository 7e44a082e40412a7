// SPDX-License-Identifier: GPL-3.0-or-later
// The single-precision light time of instantPlanets without summing Jupiter's
// series at T, where a fit of Jupiter's position proves its value.
#pragma once

#include <climits>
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

// Fits of Jupiter's heliocentric position over spans of spanDays days of T,
// one span at a time, kept for the light time of consecutive instants. One
// object per evaluation chain, owned by the caller (not shared between
// threads); it holds no reference to the term store it is given.
class LightTimeFits {
  public:
    static constexpr double spanDays = 32.0;

    // The light time planetsAtDynamicalTime computes at T (Julian centuries
    // of dynamical time from J2000) with the Earth at `earth` (its
    // heliocentricPosition at T), where the fit proves it; nullopt where the
    // full series must be summed. The first instant asked for in a span only
    // marks the span; the second fits Jupiter there (nodeCount sums), so that
    // instants spread over many spans cost no more than before. A store
    // reloaded since the fit (another contentsId) drops it.
    std::optional<float> lightTime(const TermStore& terms, double T, const SphericalPos& earth);

  private:
    uint64_t contentsId_ = 0;
    long span_ = LONG_MIN;
    bool fitted_ = false;
    PlanetFit fit_;
};

}  // namespace vantrel
