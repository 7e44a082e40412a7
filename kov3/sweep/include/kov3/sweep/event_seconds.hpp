// SPDX-License-Identifier: GPL-3.0-or-later
// The events of a month's sweep refined from the whole minute to the second,
// by the sweep's own rule applied at one-second steps.
#pragma once

#include <vector>

#include "kov3/sweep/flag_source.hpp"
#include "kov3/sweep/month_sweep.hpp"

namespace vantrel {

// One satellite's two views at an instant, in the frame of the disk (see
// SatelliteView: x west, y toward the pole with the disk the unit circle, z
// positive toward the viewer).
struct SatelliteViews {
    SatelliteView earth;
    SatelliteView sun;
};
using SweepViews = std::array<SatelliteViews, satelliteCount>;

// How far the views of SecondFlagSource::pictureViewsAtSecond may lie from
// viewsAtSecond's, in units of the views (Jupiter's equatorial radius): 70 m,
// a twenty-thousandth of a pixel of the month chart.
inline constexpr double pictureViewTolerance = 1e-6;

// The satellites' states and views at any whole second of a month.
class SecondFlagSource {
  public:
    virtual ~SecondFlagSource() = default;
    // The views and the states at the second, as flagsAtSecond gives them.
    virtual void viewsAtSecond(int year, int month, long second, SweepViews& views,
                               SweepFlags& flags) = 0;
    // Jupiter's equatorial over its polar radius as the views draw the disk.
    virtual double diskStretch() const = 0;
    // The km of one unit of the views: Jupiter's equatorial radius as the
    // model draws the disk.
    virtual double viewUnitKm() const = 0;
    // The views and states of one satellite (1 to 4) at the second, the same
    // as viewsAtSecond gives for it; sources that can evaluate one satellite
    // alone do so at less cost.
    virtual void satelliteAtSecond(int year, int month, long second, int satellite,
                                   SatelliteViews& views, SatelliteFlags& flags) {
        SweepViews all{};
        SweepFlags allFlags{};
        viewsAtSecond(year, month, second, all, allFlags);
        views = all[static_cast<std::size_t>(satellite - 1)];
        flags = allFlags[static_cast<std::size_t>(satellite - 1)];
    }
    // Views for a picture, for less cost: the states as flagsAtSecond gives
    // them, the views within pictureViewTolerance of viewsAtSecond's in each
    // component before their rounding to single precision. viewsAtSecond's
    // own by default.
    virtual void pictureViewsAtSecond(int year, int month, long second, SweepViews& views,
                                      SweepFlags& flags) {
        viewsAtSecond(year, month, second, views, flags);
    }
    // Given the month and a second counted from 00:00:00 UT of its day 1 (it
    // may be negative by up to a minute). Sets the states of satellites 1 to 4
    // then, by the same model as the source that swept the month.
    virtual void flagsAtSecond(int year, int month, long second, SweepFlags& flags) = 0;
    // Sets flags[satellite - 1] (satellite 1 to 4) to the states flagsAtSecond
    // gives the satellite at the second, bit for bit; sources that can prove
    // one satellite's states at less cost than evaluating all four do so.
    // Returns true where all four satellites' flags were set, as by
    // flagsAtSecond, false where only the satellite's were.
    virtual bool satelliteFlagsAtSecond(int year, int month, long second, int /*satellite*/,
                                        SweepFlags& flags) {
        flagsAtSecond(year, month, second, flags);
        return true;
    }
};

// An event at the first whole second at which its new state holds.
struct SecondEvent {
    long second;  // from 00:00:00 UT of day 1 of the month
    int satellite;
    EventKind kind;
};

// The second of the month of an event's minute.
long sweptEventSecond(const SweptEvent& event);

// Given the events of one month's sweep, in table order, and a source of the
// same model at any second. Returns each event at the first whole second of
// the minute that ends at its table minute at which the event's new state
// holds and is not held back (eventStateHolds), found by halving the minute
// (six states of the event's satellite at most, each asked once a minute and
// satellite, from satelliteFlagsAtSecond; flags set for all four serve the
// other events of the minute). The states at the whole minutes are those of
// the sweep, so the second rounded up to the whole minute is always the
// table's minute. Same order as the events.
std::vector<SecondEvent> refineToSeconds(const std::vector<SweptEvent>& events, int year, int month,
                                         SecondFlagSource& source);

}  // namespace vantrel
