// SPDX-License-Identifier: GPL-3.0-or-later
// The satellites' geometry as literally chained, kept as the reference that
// the fast sweep is measured and checked against: for every satellite the
// term files are read again, and the planets and the pole are recomputed.
#pragma once

#include <string>

#include "ephem/shared_types.hpp"
#include "kov3/states/instant_views.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/sweep/flag_source.hpp"

namespace vantrel {

// Given the state of the chain (its argument store lives across calls, as the
// sweep keeps it), the directory put in front of "planets.ndx" and
// "planets.dat" (empty: the working directory) and a UT instant. For k = 1 to
// 4: empties the term store, loads Jupiter's and then the Earth's terms from
// the files, and calls satelliteGeometry for satellite k, into views.
// Throws TermFileError naming the file and the fault.
void chainedViews(GeometryState& state, const std::string& directory, const CalendarDate& instant,
                  InstantViews& views);

// The satellites' states from chainedViews, on one argument store for the
// whole run. The store's console lines (its capacity message) go to sink.
class ChainedFlagSource : public FlagSource {
  public:
    ChainedFlagSource(ConsoleSink sink, std::string directory);
    void computeFlags(const CalendarDate& instant, SweepFlags& flags) override;

  private:
    GeometryState state_;
    std::string directory_;
};

}  // namespace vantrel
