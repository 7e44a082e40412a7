// SPDX-License-Identifier: GPL-3.0-or-later
// The satellites' state changes under a contact choice, to the second, found
// by stepping over the seconds in which no state can change.
#pragma once

#include <array>
#include <vector>

#include "kov3/sweep/contact_rule.hpp"
#include "kov3/sweep/event_seconds.hpp"

namespace vantrel {

// One satellite's states changing at a second: `after` holds from `second`
// on, `before` held at the second before.
struct StateChange {
    long second;
    int satellite;  // 1 to 4
    SatelliteFlags before;
    SatelliteFlags after;
};

// The states over a span of seconds of one month.
struct SpanStates {
    SweepFlags initial;                // at the span's first second
    std::vector<StateChange> changes;  // by second, then satellite
};

// An upper bound of each satellite's speed across the sky, in km/s (satellite
// k at [k - 1]): the orbital speed bound with a tenth more for the sky
// frame's turning, the perspective and the light time.
std::array<double, satelliteCount> skySpeedBoundsKmPerSecond();

// Given a source of the views, a month and the seconds [first, end) counted
// from its 00:00:00 UT of day 1, a contact choice and the scale (its
// diskStretch is taken from the source after every evaluation). Returns the
// states at `first` and every change after it, each at the first whole second
// at which the new states hold.
// Notes:    each satellite is evaluated on its own (satelliteAtSecond); after
//           an evaluation, its next is made at the first second at which one
//           of its states could have changed: the margin (contactMargin) less 0.6 s of
//           motion for Delta T's jumps and the rounding, over the speed bound
//           in the views' units. A change found there is at that very second,
//           the seconds between having been proved to keep the states; so no
//           state interval of a second or more is missed and none halved.
SpanStates searchSpanStates(SecondFlagSource& source, int year, int month, long first, long end,
                            ContactChoice choice, ContactScale scale);

// The events of the changes as the table's rules give them (detectEvents on
// each change), at their seconds, in second, satellite and kind order.
std::vector<SecondEvent> eventsOfChanges(const std::vector<StateChange>& changes);

}  // namespace vantrel
