// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/grs_rows.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "kov3/face/spot_with_shadows.hpp"

namespace vantrel {

// Brings the Great Red Spot's transits together with the satellites' events of a span. Transits
// become rows of the same type as the satellites' events, so that the two lists can be merged by
// time; separately, the shadow rows are turned back into intervals and matched with the transits.
// Both the merge and the rebuilding of shadows rely on rows already in time order.
face::GrsLongitude grsLongitudeFor(const CommandLine& line, observe::UtSeconds spanStart,
                                   const std::string& dataDirectory) {
    return grsLongitudeFor(GrsChoice{line.grsTable, line.grsLongitude, line.grsDriftDegPerMonth},
                           spanStart, dataDirectory);
}

std::vector<observe::ListedEvent> grsListedEvents(const CommandLine& line,
                                                  const std::vector<face::GrsTransit>& transits,
                                                  const JupiterAndSunSource& bodies,
                                                  observe::UtSeconds to) {
    std::vector<observe::ListedEvent> events;
    for (const face::GrsTransit& transit : transits) {
        observe::ListedEvent event =
            observe::grsTransitEvent(observe::utFromJulianDay(transit.jdUT), transit.longitudeDeg);
        if (event.ut >= to) {
            continue;  // rounded up into the next span
        }
        // The site's view is taken at event.ut, the instant that is listed, rather than at the
        // transit's own Julian day. Without a site the row has no view and visibleOnly changes
        // nothing.
        if (line.site) {
            event.site = observe::siteViewAt(bodies, *line.site, event.ut, line.limits);
            if (line.visibleOnly && !event.site->visible) {
                continue;
            }
        }
        events.push_back(event);
    }
    return events;
}

// Pairs each shadow egress with the satellite's latest open ingress, then leaves the matching with
// the transits to face::spotWithShadows. Works in Julian days throughout and converts back to UT
// at the end.
std::vector<observe::MonthFacts::SpotWithShadow> spotWithShadowSpans(
    const std::vector<observe::ListedEvent>& events, const std::vector<face::GrsTransit>& transits,
    const observe::MonthFacts& facts, observe::UtSeconds begin, observe::UtSeconds end) {
    const double monthFrom = observe::julianDay(begin);
    const double monthTo = observe::julianDay(end);
    // Each shadow from its ShI (or the span's start) to its ShE (or the end).
    std::vector<face::ShadowOnDisk> shadows;
    // begun holds a satellite's open ingress; seen tells whether one of its shadow rows has
    // already come, which decides where an egress without an open ingress starts.
    std::array<std::optional<double>, 4> begun{};
    std::array<bool, 4> seen{};
    for (const observe::ListedEvent& event : events) {
        if (event.isGrsTransit()) {
            continue;
        }
        // Satellites are numbered from 1 to 4; any other number in a row that is not a spot
        // transit would index outside both arrays.
        const std::size_t k = static_cast<std::size_t>(event.satellite - 1);
        const double jd = observe::julianDay(event.ut);
        if (event.kind == EventKind::ShadowIngress) {
            begun[k] = jd;
            seen[k] = true;
        } else if (event.kind == EventKind::ShadowEgress) {
            // An egress that is the satellite's first shadow row means the shadow was already on
            // the disk, so it starts at monthFrom. After an earlier row, an egress with no open
            // ingress has no known start and shrinks to the single instant jd.
            shadows.push_back({event.satellite, {begun[k].value_or(seen[k] ? jd : monthFrom), jd}});
            begun[k].reset();
            seen[k] = true;
        }
    }
    for (std::size_t k = 0; k < begun.size(); ++k) {
        // An ingress still open after the last row belongs to a shadow that stays on the disk past
        // the span, so it is cut at monthTo.
        if (begun[k])
            shadows.push_back({static_cast<int>(k) + 1, {*begun[k], monthTo}});
    }
    std::vector<face::TimeSpan> lookIn;
    // With a site only its observing windows are searched, and no windows means no spans;
    // otherwise the whole span is one window.
    if (facts.site) {
        for (const observe::ObservingWindow& window : facts.windows) {
            lookIn.push_back({observe::julianDay(window.begin), observe::julianDay(window.end)});
        }
    } else {
        lookIn.push_back({monthFrom, monthTo});
    }
    std::vector<observe::MonthFacts::SpotWithShadow> spans;
    for (const face::SpotWithShadow& both : face::spotWithShadows(transits, shadows, lookIn)) {
        spans.push_back({observe::utFromJulianDay(both.span.jdFrom),
                         observe::utFromJulianDay(both.span.jdTo), both.satellite});
    }
    return spans;
}

std::vector<observe::ListedEvent> mergedEvents(const std::vector<observe::ListedEvent>& satellites,
                                               const std::vector<observe::ListedEvent>& spot) {
    std::vector<observe::ListedEvent> merged;
    merged.reserve(satellites.size() + spot.size());
    // std::merge needs both inputs sorted by ut. On a tie it takes the first list's element, so a
    // satellite's row comes before a spot's row of the same instant.
    std::merge(
        satellites.begin(), satellites.end(), spot.begin(), spot.end(), std::back_inserter(merged),
        [](const observe::ListedEvent& a, const observe::ListedEvent& b) { return a.ut < b.ut; });
    return merged;
}

}  // namespace vantrel
