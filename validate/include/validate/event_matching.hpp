// SPDX-License-Identifier: GPL-3.0-or-later
// Pairing the events of two lists: same satellite and code, nearest in time.
#pragma once

#include <vector>

#include "validate/timed_event.hpp"

namespace vantrel {

// A pair: first from list A, second from list B; difference = A - B in
// seconds.
struct EventPair {
    TimedEvent first;
    TimedEvent second;
    double differenceSeconds;
};

struct EventMatching {
    std::vector<EventPair> pairs;
    std::vector<TimedEvent> onlyFirst;   // in A, no partner in B
    std::vector<TimedEvent> onlySecond;  // in B, no partner in A
};

// Pairs events of the same satellite and code whose instants lie within
// toleranceSeconds, the closest pairs first, each event in at most one pair.
EventMatching matchEvents(const std::vector<TimedEvent>& a, const std::vector<TimedEvent>& b,
                          double toleranceSeconds);

}  // namespace vantrel
