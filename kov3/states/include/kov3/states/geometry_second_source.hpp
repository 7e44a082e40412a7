// SPDX-License-Identifier: GPL-3.0-or-later
// The satellites' states and views at any second from their geometry, the
// model of the default mode's sweep.
#pragma once

#include <string>

#include "kov3/states/planet_fits.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/sweep/event_seconds.hpp"

namespace vantrel {

class GeometrySecondSource : public SecondFlagSource {
  public:
    // Loads Jupiter's and the Earth's terms from directory (see
    // loadSweepTerms). Throws TermFileError naming the file and the fault.
    explicit GeometrySecondSource(const std::string& directory);

    // The instant is secondToDate's, so that at a whole minute it is the
    // sweep's own; the views are rounded to single precision as the sweep's.
    void flagsAtSecond(int year, int month, long second, SweepFlags& flags) override;
    void viewsAtSecond(int year, int month, long second, SweepViews& views,
                       SweepFlags& flags) override;
    // The flags' views (flagViews): the planets from their fits where these
    // prove the flags, within flagViewTolerance of viewsAtSecond's.
    void pictureViewsAtSecond(int year, int month, long second, SweepViews& views,
                              SweepFlags& flags) override;
    double diskStretch() const override;
    double viewUnitKm() const override;

  private:
    GeometryState state_;
    // Fits of the planets, which give the light time where they prove it and
    // the flags' views where they prove the flags (flagViews).
    PlanetFits fits_;
};

}  // namespace vantrel
