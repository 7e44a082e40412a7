// SPDX-License-Identifier: GPL-3.0-or-later
// The default mode's views at any second with the planets interpolated
// between whole days (PlanetTrack), for the searches over long spans.
#pragma once

#include <string>

#include "kov3/states/planet_track.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/sweep/event_seconds.hpp"

namespace vantrel {

class TrackedSecondSource : public SecondFlagSource {
  public:
    // Loads Jupiter's and the Earth's terms from directory (see
    // loadSweepTerms). Throws TermFileError naming the file and the fault.
    explicit TrackedSecondSource(const std::string& directory);

    // The views of GeometrySecondSource to within PlanetTrack's accuracy, at
    // a third of its cost: the satellites' series are summed at every call,
    // the planets' only once a day.
    void viewsAtSecond(int year, int month, long second, SweepViews& views,
                       SweepFlags& flags) override;
    void satelliteAtSecond(int year, int month, long second, int satellite, SatelliteViews& views,
                           SatelliteFlags& flags) override;
    void flagsAtSecond(int year, int month, long second, SweepFlags& flags) override;
    double diskStretch() const override;
    double viewUnitKm() const override;

  private:
    GeometryState state_;
    PlanetTrack track_;
};

}  // namespace vantrel
