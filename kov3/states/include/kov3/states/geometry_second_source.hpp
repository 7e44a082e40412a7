// SPDX-License-Identifier: GPL-3.0-or-later
// The satellites' states and views at any second from their geometry, the
// model of the default mode's sweep.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "kov3/states/planet_fits.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/states/view_chord.hpp"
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
    // Inside a minute, the satellite's flags from the chord between its views
    // at the minute's two ends where the chord proves them (flagsFromChord);
    // flagsAtSecond's otherwise, kept for the other satellites asked at the
    // same second.
    bool satelliteFlagsAtSecond(int year, int month, long second, int satellite,
                                SweepFlags& flags) override;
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

    // One satellite's views at a whole minute, how far they may lie from
    // the full evaluation's, and the minute's T.
    struct MinuteEnd {
        double T;
        Vector3 earth;
        Vector3 sun;
        double departure;
    };
    const MinuteEnd& minuteEnd(int year, int month, long second, int satellite);

    ViewChordBounds chordBounds_ = viewChordBounds();
    // The ends evaluated in the month asked last, by second and satellite.
    int endsYear_ = 0;
    int endsMonth_ = 0;
    std::map<std::tuple<long, int>, MinuteEnd> ends_;
    // The last second whose four satellites' flags were evaluated.
    bool evaluated_ = false;
    int evaluatedYear_ = 0;
    int evaluatedMonth_ = 0;
    long evaluatedSecond_ = 0;
    SweepFlags evaluatedFlags_{};
};

}  // namespace vantrel
