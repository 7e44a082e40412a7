// SPDX-License-Identifier: GPL-3.0-or-later
// The configurations an observer's list notes under its nights, found from
// the list's own events.
#pragma once

#include <vector>

#include "kov3/configurations/configuration_finder.hpp"
#include "kov3/observe/listed_event.hpp"
#include "kov3/observe/month_facts.hpp"
#include "kov3/observe/noted_configuration.hpp"

namespace vantrel {

// Each satellite's states from its events.
// Given:    events in time order from the instant `from` on, as the table's
//           rules give them (detectEvents: an eclipse's change is not reported
//           while the satellite is occulted, nor an occultation's while it is
//           eclipsed); Great Red Spot transits are passed over.
// Returned: the timelines from `from`, each satellite's first entry there.
// Notes:    a state's beginning or end is known from its event. The states
//           at `from` are those the first events end: a TrE or ShE first
//           means a transit or shadow transit under way, an EcR or OcR first
//           (of either kind) an eclipse or occultation under way. An eclipse
//           event shows the satellite not occulted at that instant and an
//           occultation event not eclipsed, which settles the changes held
//           back; so "behind or eclipsed" is exact, though which of the two
//           held while both were true is not. A state that neither begins nor
//           ends among the events is taken as not holding: the events must
//           cover more than the longest phenomenon (under 6 hours).
SatelliteTimelines timelinesOfEvents(const std::vector<observe::ListedEvent>& events,
                                     UtInstant from);

// The configurations to note under the list's nights.
// Given:    the events of every UT month that the list's span [begin, end)
//           touches, as its sweep gives them (in time order, not cut to the
//           span, before any filter); the span; with visibleOnly, the
//           observing windows of which one must overlap a configuration for
//           it to be kept.
// Returned: the configurations (findConfigurations) that overlap the span,
//           cut to it, by begin and then kind; the satellites named as
//           satelliteNames names them, none for no_moons.
std::vector<observe::NotedConfiguration> notedConfigurations(
    const std::vector<observe::ListedEvent>& sweptEvents, observe::UtSeconds begin,
    observe::UtSeconds end, bool visibleOnly = false,
    const std::vector<observe::ObservingWindow>& windows = {});

}  // namespace vantrel
