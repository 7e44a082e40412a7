// SPDX-License-Identifier: GPL-3.0-or-later
// The event whose maximum is nearest an instant.
#include "kov3/mutual/event_choice.hpp"

#include <cmath>

namespace vantrel {

std::optional<std::size_t> nearestEvent(const std::vector<MutualEvent>& events, double jdUT) {
    std::optional<std::size_t> nearest;
    for (std::size_t n = 0; n < events.size(); ++n) {
        if (!nearest ||
            std::abs(events[n].maximum - jdUT) < std::abs(events[*nearest].maximum - jdUT))
            nearest = n;
    }
    return nearest;
}

}  // namespace vantrel
