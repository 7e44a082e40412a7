// SPDX-License-Identifier: GPL-3.0-or-later
// The table's six-character event codes and the state changes they stand for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "reference/satellite_states.hpp"

namespace vantrel {

// One kind of event: a state and whether it begins or ends.
struct EventCode {
    SatelliteState state;
    bool begins;

    bool operator==(const EventCode&) const = default;
};

// The code of a kind, for example ".Tr.I." for a transit that begins.
std::string_view eventCodeText(const EventCode& code);

// The kind of a code text, or nothing when the text is not one of the eight.
std::optional<EventCode> eventCodeFromText(std::string_view text);

// Index 0 to 7 in the table's order of kinds (Tr.I, Tr.E, Sh.I, ... Oc.R).
int eventCodeIndex(const EventCode& code);
EventCode eventCodeAt(int index);
inline constexpr int eventCodeCount = 8;

// Short names for reports: "Io", "Europa", "Ganymede", "Callisto".
std::string_view satelliteName(int satellite);

}  // namespace vantrel
