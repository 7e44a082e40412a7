// SPDX-License-Identifier: GPL-3.0-or-later
// The list's events and observing windows grouped by the observer's night.
#pragma once

#include <chrono>
#include <vector>

#include "kov3/observe/listed_event.hpp"
#include "kov3/observe/local_zone.hpp"
#include "kov3/observe/month_facts.hpp"
#include "kov3/observe/noted_configuration.hpp"

namespace vantrel::observe {

// One night: from local noon of `evening` to local noon of the next day.
struct NightGroup {
    std::chrono::sys_days evening;         // the local date on which the night begins
    std::vector<ObservingWindow> windows;  // the windows that open this night
    std::vector<ListedEvent> events;       // in time order
    // The configurations under way this night (those of its first instant
    // within the list), in time order.
    std::vector<NotedConfiguration> configurations = {};
};

// The local date of the night holding a UT instant: the instant's local date,
// or the day before when it falls before local noon (so "tonight" at 02:00 is
// the night that began the evening before).
std::chrono::sys_days nightOf(UtSeconds ut, const LocalZone& zone);

// The nights that hold an event, open a window or begin a configuration, in
// date order.
// Given:    events in time order; windows in time order; the observer's zone;
//           configurations in time order, cut to the list's span.
// Returned: each event and each window under the night of its instant (a
//           window under the night it opens in, a configuration under the
//           night it begins in).
std::vector<NightGroup> nightGroups(const std::vector<ListedEvent>& events,
                                    const std::vector<ObservingWindow>& windows,
                                    const LocalZone& zone,
                                    const std::vector<NotedConfiguration>& configurations = {});

}  // namespace vantrel::observe
