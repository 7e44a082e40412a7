// SPDX-License-Identifier: GPL-3.0-or-later
// Greedy pairing by time difference, closest first.
#include "validate/event_matching.hpp"

#include <algorithm>
#include <cmath>

#include "ephem/time_units.hpp"

namespace vantrel {
namespace {

// Pairs the events of two lists that agree in satellite and code and lie within a tolerance in
// time. Candidate pairs are collected first, then accepted from the smallest difference up, and
// whatever stays unpaired is reported separately for each list.
struct Candidate {
    std::size_t a;
    std::size_t b;
    double difference;
};

}  // namespace

EventMatching matchEvents(const std::vector<TimedEvent>& a, const std::vector<TimedEvent>& b,
                          double toleranceSeconds) {
    std::vector<std::size_t> order(b.size());
    for (std::size_t j = 0; j < b.size(); ++j)
        order[j] = j;
    // Sorting indices leaves b in its own order while giving lower_bound the ascending times it
    // needs.
    std::sort(order.begin(), order.end(),
              [&](std::size_t x, std::size_t y) { return b[x].jdUT < b[y].jdUT; });

    std::vector<Candidate> candidates;
    const double toleranceDays = toleranceSeconds / secondsPerDay;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto first = std::lower_bound(order.begin(), order.end(), a[i].jdUT - toleranceDays,
                                      [&](std::size_t j, double t) { return b[j].jdUT < t; });
        // Both ends of the window are inclusive.
        for (auto it = first; it != order.end() && b[*it].jdUT <= a[i].jdUT + toleranceDays; ++it) {
            const TimedEvent& other = b[*it];
            if (other.satellite != a[i].satellite || !(other.code == a[i].code))
                continue;
            // Positive when the first list's event is the later one.
            candidates.push_back({i, *it, (a[i].jdUT - other.jdUT) * secondsPerDay});
        }
    }
    // Being stable, the sort settles equal distances in favour of the earlier entry in a.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& x, const Candidate& y) {
                         return std::abs(x.difference) < std::abs(y.difference);
                     });

    std::vector<bool> usedA(a.size(), false);
    std::vector<bool> usedB(b.size(), false);
    EventMatching result;
    for (const Candidate& c : candidates) {
        // Each event is used once. With a at 0 s and 40 s and b at 30 s, the 10 s pair wins and
        // the event at 0 s goes to onlyFirst.
        if (usedA[c.a] || usedB[c.b])
            continue;
        usedA[c.a] = usedB[c.b] = true;
        result.pairs.push_back({a[c.a], b[c.b], c.difference});
    }
    std::sort(result.pairs.begin(), result.pairs.end(),
              [](const EventPair& x, const EventPair& y) { return x.second.jdUT < y.second.jdUT; });
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!usedA[i])
            result.onlyFirst.push_back(a[i]);
    for (std::size_t j = 0; j < b.size(); ++j)
        if (!usedB[j])
            result.onlySecond.push_back(b[j]);
    return result;
}

}  // namespace vantrel
