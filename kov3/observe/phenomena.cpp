// SPDX-License-Identifier: GPL-3.0-or-later
// Pairing the list's contacts into phenomena.
#include "kov3/observe/phenomena.hpp"

#include <array>
#include <chrono>

namespace vantrel::observe {

namespace {

// Half the sidereal periods of Io, Europa, Ganymede and Callisto, in seconds
// (1.769, 3.551, 7.155 and 16.689 days, rounded to the second).
constexpr std::array<long, 4> halfOrbitSeconds = {76427, 153411, 309077, 720966};

// Kinds 2k and 2k + 1 share family k, so a phenomenon's beginning and end must stay neighbours in
// EventKind, the first of them even.
int phenomenonFamily(EventKind kind) { return static_cast<int>(kind) / 2; }

// Satellites count from 1, so a number outside 1 to 4 would index past the table. An end before
// its beginning is refused; a gap equal to the limit still pairs.
bool withinHalfOrbit(const ListedEvent& begin, const ListedEvent& end) {
    const auto gap = std::chrono::duration_cast<std::chrono::seconds>(end.ut - begin.ut).count();
    return gap >= 0 && gap <= halfOrbitSeconds[static_cast<std::size_t>(begin.satellite - 1)];
}

}  // namespace

// The search for an end only looks forward, so events must come in time order. A claimed end is
// skipped later; an end without a beginning becomes an entry of its own.
std::vector<Phenomenon> phenomena(const std::vector<ListedEvent>& events) {
    std::vector<Phenomenon> found;
    std::vector<bool> claimed(events.size(), false);
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (claimed[i]) {
            continue;
        }
        Phenomenon phenomenon{events[i], std::nullopt};
        if (beginsPhenomenon(events[i].kind) && !events[i].isGrsTransit()) {
            for (std::size_t j = i + 1; j < events.size(); ++j) {
                if (events[j].satellite != events[i].satellite ||
                    phenomenonFamily(events[j].kind) != phenomenonFamily(events[i].kind)) {
                    continue;
                }
                if (events[j].kind == endingKind(events[i].kind) &&
                    withinHalfOrbit(events[i], events[j])) {
                    phenomenon.last = events[j];
                    claimed[j] = true;
                }
                // Only the satellite's next contact of the same family is tried. With Io
                // disappearing on day 1 and day 2, then reappearing, day 1 stays alone and day 2
                // takes the end.
                break;
            }
        }
        found.push_back(phenomenon);
    }
    return found;
}

bool anyPartVisible(const Phenomenon& phenomenon, const std::vector<ObservingWindow>& windows) {
    const auto visible = [](const ListedEvent& e) { return e.site && e.site->visible; };
    if (visible(phenomenon.first) || (phenomenon.last && visible(*phenomenon.last))) {
        return true;
    }
    const UtSeconds begin = phenomenon.first.ut;
    const UtSeconds end = phenomenon.last ? phenomenon.last->ut : begin;
    for (const ObservingWindow& w : windows) {
        // Catches a window lying wholly between two unseen contacts, such as 19:00 to 21:00 within
        // 18:00 to 22:00. Touching ends count.
        if (w.begin <= end && begin <= w.end) {
            return true;
        }
    }
    return false;
}

}  // namespace vantrel::observe
