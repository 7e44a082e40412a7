// SPDX-License-Identifier: GPL-3.0-or-later
// The precise model's states from fits of the Swiss Ephemeris positions,
// where the fits provably give the same states as the library itself, and
// from the library elsewhere.
#pragma once

#include <memory>

#include "kov3/sweep/event_seconds.hpp"
#include "reference/fitted_positions.hpp"
#include "reference/satellite_states.hpp"
#include "reference/swiss_ephemeris.hpp"

namespace vantrel {

// How far (in radii of the view's disk) a satellite must lie from its view's
// outline, in both views, for the fitted states to be taken: 2 km. A fit
// misses the library by at most fitAcceptedKm (10 m) in each coordinate; the
// satellite's offset from Jupiter takes the errors of both bodies, the frame's
// turning and the light time add less than a hundredth of that, so the
// fitted offset lies within 0.05 km of the library's, 40 times less.
inline constexpr double certainFlagsMargin = 3.0e-5;
// The same for the views handed to the contact tests, from every contact's
// limb under every choice: 1.4 km, 20 times the fitted offsets' 0.05 km and
// the single-precision rounding near the limb (under 0.01 km); and beyond it
// viewsSunDistanceShare of the shadow cones' growth over the satellite's
// distance along the Sun line, D (Rsun + RJ) / d, in the limb's stretch: the
// search takes Jupiter's distance from the Sun d in the middle of the month,
// within 16.5 days of the instant, over which it changes by at most 0.12 %
// (a radial speed of 0.64 km/s at most), where the certificate takes the
// distance at the instant.
inline constexpr double certainViewsMargin = 2.0e-5;
inline constexpr double viewsSunDistanceShare = 0.0015;

// A view of the reference (z growing beyond Jupiter's centre) as the program's
// single-precision view (z growing toward the viewer).
SatelliteView satelliteView(const DiskView& disk);

// Where the precise states take the bodies' positions from.
enum class PreciseEvaluation {
    Certified,  // the fits where they are certain, the library elsewhere
    Direct,     // the library at every position
};

class CertifiedPreciseStates {
  public:
    // Given the ephemeris (which must outlive this), the evaluation, and
    // optionally the fits shared with the run's other sources.
    CertifiedPreciseStates(const SwissEphemeris& ephemeris, PreciseEvaluation evaluation,
                           std::shared_ptr<SharedFits> sharedFits = nullptr);

    // Given a satellite (1 to 4) and a JD of UT. Returns its states under the
    // physical model with observed Delta T, the same flags as from the
    // library's positions: from the fits when the satellite lies more than
    // certainFlagsMargin from the outline in both views (then a flag cannot
    // differ), from the library otherwise. The quiet time of fitted states is
    // shortened by a second for their error. The views are the fits' (within
    // 0.05 km) or the library's.
    SampledFlags flags(int satellite, double jdUT);

    // The same, with views for the contact tests of every choice: from the
    // fits only when, for each of centre, outer and inner, every limb is
    // farther (contactMargin) than certainViewsMargin and the cones' share
    // above, so that the contact flags of the fitted views are those of the
    // library's.
    SampledFlags views(int satellite, double jdUT);

    // The library's own states, views and all.
    SampledFlags direct(int satellite, double jdUT) { return direct_(satellite, jdUT); }

  private:
    FittedPositions fitted_;
    StateFunction fittedStates_;
    StateFunction direct_;
    bool certified_;
};

}  // namespace vantrel
