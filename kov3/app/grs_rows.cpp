// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/grs_rows.hpp"

#include <algorithm>
#include <iterator>

#include "kov3/face/grs_transits.hpp"

namespace vantrel {

face::GrsLongitude grsLongitudeFor(const CommandLine& line, observe::UtSeconds spanStart,
                                   const std::string& dataDirectory) {
    const auto table = [&] {
        if (line.grsTable) {
            return face::GrsLongitude::fromTable(face::readGrsTable(*line.grsTable),
                                                 line.grsDriftDegPerMonth, *line.grsTable);
        }
        return face::GrsLongitude::fromTable(
            face::readGrsTable(dataDirectory + face::grsTableFileName), line.grsDriftDegPerMonth,
            face::grsTableFileName);
    };
    if (!line.grsLongitude) {
        return table();
    }
    const GivenGrsLongitude& given = *line.grsLongitude;
    if (!given.at) {
        return face::GrsLongitude::given(given.longitudeDeg, observe::julianDay(spanStart),
                                         line.grsDriftDegPerMonth.value_or(0.0), false);
    }
    const double drift =
        line.grsDriftDegPerMonth ? *line.grsDriftDegPerMonth : table().driftDegPerMonth();
    return face::GrsLongitude::given(given.longitudeDeg, observe::julianDay(*given.at), drift,
                                     true);
}

std::vector<observe::ListedEvent> grsListedEvents(const CommandLine& line,
                                                  const face::MeridianSource& meridians,
                                                  const face::GrsLongitude& spot,
                                                  const TermStore& terms, observe::UtSeconds from,
                                                  observe::UtSeconds to) {
    std::vector<observe::ListedEvent> events;
    for (const face::GrsTransit& transit :
         face::grsTransits(meridians, spot, observe::julianDay(from), observe::julianDay(to))) {
        observe::ListedEvent event =
            observe::grsTransitEvent(observe::utFromJulianDay(transit.jdUT), transit.longitudeDeg);
        if (event.ut >= to) {
            continue;  // rounded up into the next span
        }
        if (line.site) {
            event.site = observe::siteViewAt(terms, *line.site, event.ut, line.limits);
            if (line.visibleOnly && !event.site->visible) {
                continue;
            }
        }
        events.push_back(event);
    }
    return events;
}

std::vector<observe::ListedEvent> mergedEvents(const std::vector<observe::ListedEvent>& satellites,
                                               const std::vector<observe::ListedEvent>& spot) {
    std::vector<observe::ListedEvent> merged;
    merged.reserve(satellites.size() + spot.size());
    std::merge(
        satellites.begin(), satellites.end(), spot.begin(), spot.end(), std::back_inserter(merged),
        [](const observe::ListedEvent& a, const observe::ListedEvent& b) { return a.ut < b.ut; });
    return merged;
}

}  // namespace vantrel
