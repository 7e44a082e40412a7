// SPDX-License-Identifier: GPL-3.0-or-later
// The satellites' flags computed from their geometry: the Earth and Sun
// views of each satellite reduced to its four flags.
#pragma once

#include <string>

#include "ephem/term_store.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/sweep/flag_source.hpp"

namespace vantrel {

class GeometryFlagSource : public FlagSource {
  public:
    // Loads Jupiter's and the Earth's terms from directory + "planets.ndx" and
    // "planets.dat" (empty directory: the working directory) once, for the
    // whole run. The store's console lines (its capacity message) go to sink.
    // Throws TermFileError naming the file and what is wrong with it.
    GeometryFlagSource(ConsoleSink sink, const std::string& directory);

    // For k = 1 to 4: the geometry of satellite k at the instant, its views
    // rounded to single precision and reduced to its flags.
    void computeFlags(const CalendarDate& instant, SweepFlags& flags) override;

  private:
    GeometryState state_;
};

}  // namespace vantrel
