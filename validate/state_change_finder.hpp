// The instants at which the satellites' states change over a range of time,
// each found to a fraction of a second by bisection.
#pragma once

#include <vector>

#include "validate/satellite_states.hpp"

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
    double stepSeconds = 60.0;
    double toleranceSeconds = 0.05;
};

// Given the states of satellites 1 to 4 as a function of a JD of UT, and a
// range [jdStart, jdEnd]. Returns every change of state strictly after
// jdStart and at or before the last sample, ordered by instant.
std::vector<StateChange> findStateChanges(const StateFunction& states, double jdStart,
                                          double jdEnd, const FinderSettings& settings = {});

}  // namespace vantrel
