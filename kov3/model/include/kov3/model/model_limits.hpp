// SPDX-License-Identifier: GPL-3.0-or-later
// The years each model covers and the longest span of the mutual events'
// search, as the program's options and the library's checks both hold them.
#pragma once

namespace vantrel {

// A range of whole numbers, first to last, both included; one number is a
// range of one.
struct NumberRange {
    int first;
    int last;
};

// The years each mode accepts, as its dialogue does.
inline constexpr NumberRange defaultModeYears = {0, 9999};
inline constexpr NumberRange preciseModeYears = {1800, 2199};
// The years of --rare in the default mode: those the sweep's calendar and the
// lists' UTC dates both count in the Gregorian calendar.
inline constexpr NumberRange rareDefaultModeYears = {1583, 9999};

// The longest span of --mutual, in days.
inline constexpr int longestMutualSpanDays = 1096;

}  // namespace vantrel
