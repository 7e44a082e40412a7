// SPDX-License-Identifier: GPL-3.0-or-later
// One month's table compared with the reference's state changes.
#pragma once

#include <vector>

#include "reference/month_window.hpp"
#include "reference/state_change_finder.hpp"
#include "validate/event_matching.hpp"
#include "validate/timed_event.hpp"

namespace vantrel {

// An event of one side without a partner on the other. explained: the
// reference has another change of the same satellite, of the same state or
// of its hold-back partner (eclipse with occultation), within the match
// window of it, so the two sides can differ legitimately (a hold-back decided
// differently by a few seconds, or a graze shorter than the table's minute).
struct UnmatchedEvent {
    TimedEvent event;
    bool explained;
};

// An eclipse change and an occultation change of one satellite that the
// reference has within one minute of each other; the table's hold-back rule,
// applied at whole minutes, can decide them otherwise.
struct HoldBackPair {
    StateChange first;
    StateChange second;
};

struct MonthComparison {
    MonthWindow window{};
    int tableEvents = 0;
    int referenceEvents = 0;         // reported changes in (00:00 of day 1, 23:59 of the last day]
    std::vector<EventPair> matched;  // first: table, second: reference
    std::vector<UnmatchedEvent> extra;    // in the table only
    std::vector<UnmatchedEvent> missing;  // in the reference only, counted range
    std::vector<HoldBackPair> holdBackPairs;

    // matched / (matched + extra + missing).
    double matchedShare() const;
    // Unmatched events with no reference change to explain them.
    int unexplainedCount() const;
};

// Matching window: same satellite and code within 3 minutes.
inline constexpr double matchWindowSeconds = 180.0;
// A hold-back pair: both changes within one minute.
inline constexpr double holdBackPairSeconds = 60.0;

// The reference's reported changes (those not held back) as events.
std::vector<TimedEvent> reportedEvents(const std::vector<StateChange>& changes);

// Given the table's events, all of the reference's changes from 3 minutes
// before the month to 3 minutes after it (held back or not), and the month.
// Table events are matched against every reported change; reference changes
// count as missing only inside (00:00 of day 1, 23:59 of the last day].
MonthComparison compareMonth(const std::vector<TimedEvent>& table,
                             const std::vector<StateChange>& reference, const MonthWindow& window);

}  // namespace vantrel
