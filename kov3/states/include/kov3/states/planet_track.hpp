// SPDX-License-Identifier: GPL-3.0-or-later
// The planets of the satellites' views (Jupiter from the Earth and from the
// Sun, and the light time) interpolated between whole days of dynamical time,
// for searches that evaluate the views at many instants over long spans.
#pragma once

#include <array>
#include <map>

#include "ephem/term_store.hpp"
#include "kov3/states/satellite_geometry.hpp"

namespace vantrel {

class PlanetTrack {
  public:
    // Given the term store with Jupiter's and the Earth's terms, which must
    // outlive the track and is only read.
    explicit PlanetTrack(const TermStore& terms) : terms_(terms) {}

    // The planets at T (Julian centuries of dynamical time from J2000).
    // Given:    T.
    // Returned: planetsAtDynamicalTime's values (angles in radians, the
    //           longitudes in [0, 2pi), distances in AU, retardedT) by cubic
    //           interpolation in the four nodes at whole days of T around T.
    // Notes:    the views built on it differ from those of the direct sums by
    //           at most one unit in the last place of their single precision
    //           (1.9e-6 Jupiter radii at Callisto's distance; contact_timing_test,
    //           months of 1800, 2016 and 2199); of the 37620 instants of
    //           kov3 --rare --from 1800-01-01 --to 2200-01-01 five come one
    //           second apart. The Earth's yearly motion is the fastest term.
    InstantPlanets at(double T);

  private:
    // A node's values, the longitudes as they are (unwrapped when used).
    using NodeValues = std::array<double, 7>;
    const NodeValues& node(long day);

    const TermStore& terms_;
    std::map<long, NodeValues> nodes_;
};

}  // namespace vantrel
