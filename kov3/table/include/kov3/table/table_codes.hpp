// SPDX-License-Identifier: GPL-3.0-or-later
// The codes of the table: the codes of the eight kinds of event, the
// satellites' numerals and the months' abbreviations. Satellites and months
// are numbered from 1.
#pragma once

#include <array>
#include <string_view>

#include "kov3/table/event_kind.hpp"

namespace vantrel {

inline constexpr int satelliteCount = 4;
inline constexpr int monthCount = 12;

// The six-character code of an event kind, for example ".Tr.I.".
std::string_view eventCode(EventKind kind);

// Satellite 1 to 4 as three characters right-aligned with blanks: "  I", " II",
// "III", " IV". Throws std::out_of_range naming the number for any other.
std::string_view romanNumeral(int satellite);

// Month 1 to 12 as "Jan" to "Dec". Throws std::out_of_range naming the number
// for any other.
std::string_view monthAbbreviation(int month);

}  // namespace vantrel
