// SPDX-License-Identifier: GPL-3.0-or-later
// Matching a month's table with the reference, and sorting out the unmatched.
#include "validate/month_comparison.hpp"

#include <cmath>

#include "ephem/time_units.hpp"

namespace vantrel {
namespace {

// The reference's instants are the first found at which the new state holds,
// up to the finder's tolerance past the true one.
constexpr double edgeSlackSeconds = 0.1;

// Eclipse and occultation count as related to each other; any other state is related only to
// itself.
bool partnerStates(SatelliteState a, SatelliteState b) {
    const auto holdBack = [](SatelliteState s) {
        return s == SatelliteState::Eclipse || s == SatelliteState::Occultation;
    };
    return a == b || (holdBack(a) && holdBack(b));
}

// The first instant is excluded and the last included. The slack is taken off the found instant
// because it may lie slightly late: a change found 0.05 s after the last instant still counts, one
// found 0.2 s after it does not.
bool inCountedRange(double jdUT, const MonthWindow& window) {
    return jdUT > window.firstInstant &&
           jdUT - edgeSlackSeconds / secondsPerDay <= window.lastInstant;
}

// Another reference change of the same satellite and a related state near it.
bool explainedByReference(const TimedEvent& event, const std::vector<StateChange>& reference) {
    // Goes through held-back changes too, since one of these may be what the table reported.
    for (const StateChange& c : reference) {
        if (c.satellite != event.satellite || !partnerStates(c.state, event.code.state))
            continue;
        // Skips the change the event itself was made from; otherwise every missing event would
        // explain itself. Exact comparison of the instants works because reportedEvents copies
        // them unchanged.
        if (c.state == event.code.state && c.begins == event.code.begins && c.jdUT == event.jdUT)
            continue;
        if (std::abs(c.jdUT - event.jdUT) * secondsPerDay <= matchWindowSeconds)
            return true;
    }
    return false;
}

// Needs the changes in ascending order of time, as the inner loop stops at the first one more than
// 60 s later. Only the earlier change of a pair has to lie in the counted range.
std::vector<HoldBackPair> findHoldBackPairs(const std::vector<StateChange>& reference,
                                            const MonthWindow& window) {
    std::vector<HoldBackPair> pairs;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        const StateChange& a = reference[i];
        if (!inCountedRange(a.jdUT, window))
            continue;
        for (std::size_t j = i + 1; j < reference.size(); ++j) {
            const StateChange& b = reference[j];
            if ((b.jdUT - a.jdUT) * secondsPerDay > holdBackPairSeconds)
                break;
            // With equal states ruled out, partnerStates leaves just an eclipse with an
            // occultation.
            if (b.satellite == a.satellite && a.state != b.state && partnerStates(a.state, b.state))
                pairs.push_back({a, b});
        }
    }
    return pairs;
}

}  // namespace

std::vector<TimedEvent> reportedEvents(const std::vector<StateChange>& changes) {
    std::vector<TimedEvent> events;
    for (const StateChange& c : changes)
        if (!c.heldBack)
            events.push_back({c.satellite, {c.state, c.begins}, c.jdUT, 0});
    return events;
}

// With no events at all the share is 1, which avoids 0 / 0 and lets an empty month count as fully
// matched. 97 matched, 2 extra and 1 missing give 0.97.
double MonthComparison::matchedShare() const {
    const std::size_t all = matched.size() + extra.size() + missing.size();
    return all == 0 ? 1.0 : static_cast<double>(matched.size()) / static_cast<double>(all);
}

int MonthComparison::unexplainedCount() const {
    int count = 0;
    for (const UnmatchedEvent& e : extra)
        count += e.explained ? 0 : 1;
    for (const UnmatchedEvent& e : missing)
        count += e.explained ? 0 : 1;
    return count;
}

MonthComparison compareMonth(const std::vector<TimedEvent>& table,
                             const std::vector<StateChange>& reference, const MonthWindow& window) {
    MonthComparison result;
    result.window = window;
    result.tableEvents = static_cast<int>(table.size());
    const std::vector<TimedEvent> reported = reportedEvents(reference);
    // Counts by range alone, while matching below uses every reported change, so the matched pairs
    // can outnumber this figure.
    for (const TimedEvent& e : reported)
        result.referenceEvents += inCountedRange(e.jdUT, window) ? 1 : 0;

    // Matched before any cut to the counted range, so that a table event at the edge of the month
    // can still find a partner just outside it.
    EventMatching matching = matchEvents(table, reported, matchWindowSeconds);
    result.matched = std::move(matching.pairs);
    for (const TimedEvent& e : matching.onlyFirst)
        result.extra.push_back({e, explainedByReference(e, reference)});
    // Unmatched changes in the margins around the month are dropped here, as the table is not
    // expected to hold them.
    for (const TimedEvent& e : matching.onlySecond)
        if (inCountedRange(e.jdUT, window))
            result.missing.push_back({e, explainedByReference(e, reference)});
    result.holdBackPairs = findHoldBackPairs(reference, window);
    return result;
}

}  // namespace vantrel
