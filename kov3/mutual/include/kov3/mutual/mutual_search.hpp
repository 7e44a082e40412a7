// SPDX-License-Identifier: GPL-3.0-or-later
// The search for the mutual events of the Galilean satellites over a stretch of time.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kov3/mutual/mutual_event.hpp"
#include "kov3/mutual/mutual_positions.hpp"

namespace vantrel {

// The longest stretch one search accepts, in days.
inline constexpr double longestMutualSearchDays = 1096.0;

// How the search runs.
//   ephemerisPath: the Swiss Ephemeris directory (moon files in its sat/ subdirectory).
//   stepSeconds:   the coarse step of the screen, 1 to 3600 s; it sets the cost only.
//   leafSeconds:   the screen's finest stretch, 0.05 to 60 s: every event lasting this
//                  long or longer is found whatever the step.
//   threads:       worker threads, 1 to 1024; 0 for one per core.
//   positions:     makes each worker's source of positions; empty for the Swiss Ephemeris
//                  in ephemerisPath, its planet file required (no analytical fallback).
//   stopRequested: asked by every worker at each step of its screen; once it says yes the
//                  search ends with MutualSearchStopped. Empty: never.
struct MutualSearchSettings {
    std::string ephemerisPath = defaultEphemerisPath;
    MutualPositionsMaker positions;
    std::function<bool()> stopRequested;
    double stepSeconds = 600.0;
    double leafSeconds = 1.0;
    int threads = 0;
};

// The search ended because a stop was asked for; nothing it found is returned.
class MutualSearchStopped : public std::runtime_error {
  public:
    MutualSearchStopped() : std::runtime_error("the mutual event search was stopped") {}
};

// Given a stretch [fromUT, toUT) of JD in UT, at most 1096 days long, and the settings.
// Returned: every occultation and eclipse between two Galilean satellites whose maximum
// lies in the stretch, in order of maximum (then code), with times to 0.1 ms.
// Notes: the stretch is split into chunks searched by the worker threads, each with its
// own source of positions; the screen's grid and the contacts' lattice are anchored at
// JD 2451545.0, so the events are the same for any number of threads. The screen drops a
// stretch of h seconds between two grid instants only where the outer clearance cannot
// reach zero at the relative apparent speed bound V (the two satellites' orbital speed
// bounds plus 1 km/s for the changing viewpoint and the light-time differences). It takes
// each pair's clearance at every 64th grid instant and, between two, only where their
// values leave a span unproved by V, halving it; the stretches it drops so are those that
// the clearances at every grid instant would drop, and the events the same.
// The screen starts no earlier than the files' positions allow (0.06 day after
// earliestPositionJD); an event already under way there would fail with
// ReferenceDataError, but January 1800 lies outside any season of mutual events.
// An event's maximum is the deepest of its minima (minimaBetween, steps of at most 300 s).
// Throws std::invalid_argument for a bad stretch or setting, ReferenceDataError for missing
// ephemeris files or a position that did not come from them, MutualSearchStopped.
std::vector<MutualEvent> findMutualEvents(double fromUT, double toUT,
                                          const MutualSearchSettings& settings = {});

// The relative apparent speed bound V of a pair of satellites, km/s.
double pairSpeedBound(int a, int b);

}  // namespace vantrel
