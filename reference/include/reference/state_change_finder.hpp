// SPDX-License-Identifier: GPL-3.0-or-later
// The instants at which the satellites' states change over a range of time,
// each found to a fraction of a second by bisection.
#pragma once

#include <array>
#include <vector>

#include "ephem/time_units.hpp"
#include "reference/satellite_states.hpp"

namespace vantrel {

// One change of one state of one satellite. jdUT is the first instant found
// at which the new state holds (within the finder's tolerance). heldBack is
// set for an eclipse change while the satellite is occulted at that instant
// and for an occultation change while it is eclipsed: the table does not
// report those.
struct StateChange {
    int satellite;  // 1 to 4
    SatelliteState state;
    bool begins;
    double jdUT;
    bool heldBack;
};

// How the finder scans: samples every stepSeconds from the first instant of
// the range (so a state that holds for less than a step between two samples
// can be missed), skipping the samples within a satellite's quiet time, and
// bisects each change to toleranceSeconds.
struct FinderSettings {
    double stepSeconds = secondsPerMinute;
    double toleranceSeconds = 0.05;
};

// Given the states of satellites 1 to 4 as a function of a JD of UT, and a
// range [jdStart, jdEnd]. Returns every change of state strictly after
// jdStart and at or before the last sample, ordered by instant.
std::vector<StateChange> findStateChanges(const StateFunction& states, double jdStart, double jdEnd,
                                          const FinderSettings& settings = {});

// The scan on its own, without the bisection: the samples of one satellite at
// which its states differ from those of the sample taken before.
struct SampledChange {
    int satellite;      // 1 to 4
    long previousStep;  // the sample before, where the old states held
    long step;          // the sample with the new states
    SampledFlags before;
    SampledFlags after;
};

// What the scan saw: the states of satellites 1 to 4 (at [k - 1]) at the
// first sample, and every sampled change, ordered by step and satellite.
struct StateScan {
    std::array<SampledFlags, 4> initial;
    std::vector<SampledChange> changes;
};

// The JD of UT of sample `step` of a scan from jdStart; the scan and its
// callers take the samples at exactly these instants.
double sampleInstant(double jdStart, long step, double stepSeconds);

// Given the states of satellites 1 to 4, the first instant (JD of UT), the
// number of steps after it and the step in seconds (> 0). Samples each
// satellite at steps 0 to lastStep, skipping the samples within its quiet
// time but never the last one. Where the quiet times hold, the states at any
// step equal those of the satellite's last change at or before it (or its
// initial states).
StateScan scanStates(const StateFunction& states, double jdStart, long lastStep,
                     double stepSeconds);

}  // namespace vantrel
