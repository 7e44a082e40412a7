// SPDX-License-Identifier: GPL-3.0-or-later
// Phenomena of the observer's list: a transit, shadow transit, eclipse or
// occultation of one satellite, from its beginning to its own end.
#pragma once

#include <optional>
#include <vector>

#include "kov3/observe/listed_event.hpp"
#include "kov3/observe/month_facts.hpp"

namespace vantrel::observe {

// One phenomenon: its first listed contact and, when the list holds it, the
// contact that ends it. A phenomenon with one contact (an eclipse that ends
// behind the disk, an occultation that began in Jupiter's shadow, one cut by
// the list's span) has no `last`.
struct Phenomenon {
    ListedEvent first;
    std::optional<ListedEvent> last;
};

// The phenomena of a complete list of events.
// Given:    every event of the span, in time order, none filtered out.
// Returned: one phenomenon per event that begins one (TrI, ShI, EcD, OcD),
//           paired with its satellite's next event of the same phenomenon
//           when that is the matching end and comes within half the
//           satellite's orbital period; every end not claimed so stands
//           alone. In the order of their first contacts.
// Notes:    the satellite's next event of the same phenomenon decides, so an
//           eclipse whose end was held back behind the disk is never paired
//           with the end of a later eclipse. Half an orbit is far longer than
//           any phenomenon (Callisto's longest, about 5 h) and shorter than
//           the time to the next one.
std::vector<Phenomenon> phenomena(const std::vector<ListedEvent>& events);

// Whether any part of a phenomenon can be seen: one of its contacts is
// visible, or an observing window overlaps its span.
bool anyPartVisible(const Phenomenon& phenomenon, const std::vector<ObservingWindow>& windows);

}  // namespace vantrel::observe
