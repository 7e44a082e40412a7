// SPDX-License-Identifier: GPL-3.0-or-later
// Grouping by the observer's night.
#include "kov3/observe/night_groups.hpp"

#include <map>

namespace vantrel::observe {

// Files windows, events and configurations under the observer's night, which runs from local noon
// to noon and takes the date it starts on. Twelve hours come off the wall clock before the floor
// to days, so 20:00 on the 5th and 02:00 on the 6th both give the 5th.
std::chrono::sys_days nightOf(UtSeconds ut, const LocalZone& zone) {
    return std::chrono::floor<std::chrono::days>(zone.toLocal(ut).wall - std::chrono::hours(12));
}

std::vector<NightGroup> nightGroups(const std::vector<ListedEvent>& events,
                                    const std::vector<ObservingWindow>& windows,
                                    const LocalZone& zone,
                                    const std::vector<NotedConfiguration>& configurations) {
    std::map<std::chrono::sys_days, NightGroup> nights;
    const auto night = [&](UtSeconds ut) -> NightGroup& {
        const std::chrono::sys_days evening = nightOf(ut, zone);
        // Indexing creates the group on first use, so nights with nothing in them get no group.
        NightGroup& group = nights[evening];
        group.evening = evening;
        return group;
    };
    for (const ObservingWindow& window : windows) {
        night(window.begin).windows.push_back(window);
    }
    for (const ListedEvent& event : events) {
        night(event.ut).events.push_back(event);
    }
    for (const NotedConfiguration& configuration : configurations) {
        night(configuration.begin).configurations.push_back(configuration);
    }
    // The map's key order leaves the groups sorted by evening.
    std::vector<NightGroup> groups;
    for (auto& [evening, group] : nights) {
        groups.push_back(std::move(group));
    }
    return groups;
}

}  // namespace vantrel::observe
