// SPDX-License-Identifier: GPL-3.0-or-later
// The one mutual event an observer names by an instant near its maximum.
#pragma once

#include <optional>
#include <vector>

#include "kov3/mutual/mutual_event.hpp"

namespace vantrel {

// The farthest an instant may lie from the maximum of the event it names, in days
// (30 minutes).
inline constexpr double eventChoiceReachDays = 30.0 / 1440.0;

// Given events and a JD of UT. Returned: the index of the event whose maximum is nearest
// the instant (the first of equals in the events' order); nothing for no events.
std::optional<std::size_t> nearestEvent(const std::vector<MutualEvent>& events, double jdUT);

}  // namespace vantrel
