// SPDX-License-Identifier: GPL-3.0-or-later
// Jupiter's heliocentric position fitted over spans of time: the
// single-precision light time of instantPlanets without summing Jupiter's
// series at T, where the fit proves its value, and Jupiter at the retarded
// time with the fit's bound.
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

// Jupiter's fitted heliocentric position and how far it may lie from the
// summed one: the angles within `angle` radians each, the radius within
// `radius` AU.
struct FittedJupiter {
    SphericalPos position;  // lon in [0, 2pi) as heliocentricPosition gives it
    double angle;
    double radius;
};

// How far the fitted Jupiter may lie from the summed one, in AU.
double placeBound(const FittedJupiter& jupiter);

// Fits of Jupiter's heliocentric position over spans of spanDays days of T,
// one span at a time, kept for consecutive instants. One object per
// evaluation chain, owned by the caller (not shared between threads); it
// holds no reference to the term store it is given.
class JupiterFits {
  public:
    static constexpr double spanDays = 32.0;

    // The light time planetsAtDynamicalTime computes at T (Julian centuries
    // of dynamical time from J2000) with the Earth at `earth` (its
    // heliocentricPosition at T), where the fit proves it; nullopt where the
    // full series must be summed. An instant in another span than the last
    // one's, or a store reloaded since (another contentsId), fits Jupiter
    // over the instant's span first (nodeCount sums). What the fit gives at
    // an instant depends on the store and the instant only, not on the
    // instants asked for before.
    std::optional<float> lightTime(const TermStore& terms, double T, const SphericalPos& earth);

    // Jupiter at T from the fit that lightTime made for the same store, where
    // T lies in its span; nullopt otherwise (no fit made, or T outside it).
    std::optional<FittedJupiter> jupiterAt(const TermStore& terms, double T) const;

  private:
    uint64_t contentsId_ = 0;
    long span_ = LONG_MIN;
    bool fitted_ = false;
    PlanetFit fit_;
};

}  // namespace vantrel
