// SPDX-License-Identifier: GPL-3.0-or-later
// The formatted lines shared by the table file and the console: their
// templates and the fixed texts of the key box.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "kov3/table/table_codes.hpp"

namespace vantrel {

inline constexpr std::string_view titleTemplate = "Vantrel for & ####";
inline constexpr std::string_view dayLineTemplate = "&& ##";
inline constexpr std::string_view eventLineTemplate = "         ##:## &&";
// The sweep's day line on the console: its trailing blanks cover the rest of
// the time display written on the same row.
inline constexpr std::string_view sweepDayLineTemplate = "&& ##       ";
inline constexpr std::string_view timeDisplayTemplate = "         ##:## ";
inline constexpr std::string_view searchHeaderTemplate =
    "Looking for Galilean satellite events for & ####...";

// The key to the table's abbreviations, drawn in the file and on the console.
inline constexpr std::array<std::string_view, 8> keyBoxLines = {
    "+---------------------------------------------------------------+",
    "|   SATELLITE                EVENT                 TYPE         |",
    "+---------------------------------------------------------------+",
    "|  I  -> Io               Tr -> Transit         D -> Disappear  |",
    "| II  -> Europa           Sh -> Shadow          R -> Reappear   |",
    "| III -> Ganymede         Ec -> Eclipse         I -> Ingress    |",
    "| IV  -> Callisto         Oc -> Occult          E -> Egress     |",
    "+---------------------------------------------------------------+",
};

// "Vantrel for Mar 1998": the year right-aligned in four positions.
std::string titleLine(int month, int year);

// "Mar.  5": seven characters, the day right-aligned in two positions.
std::string dayLine(int month, int day);

// "         21: 7  I.Tr.I.": 24 characters; hour and minute in UT, each
// right-aligned in two positions; satellite 1 to 4.
std::string eventLine(int hour, int minute, int satellite, EventKind kind);

}  // namespace vantrel
