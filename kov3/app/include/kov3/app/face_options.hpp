// SPDX-License-Identifier: GPL-3.0-or-later
// The values of the options of the planet's face: the meridians' span and
// step, and the Great Red Spot's longitude and drift.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "kov3/model/grs_choice.hpp"
#include "kov3/observe/local_zone.hpp"

namespace vantrel {

// The longest list of meridians, in rows (a year at one a minute).
inline constexpr long longestMeridianList = 527040;

// Parses an instant of UT: "YYYY-MM-DDTHH:MMZ" as --view-at takes it, with
// seconds ("...THH:MM:SSZ") or with an offset from UT instead of Z
// ("2026-12-24T19:00+01:00"), a real date of the Gregorian calendar. Returns
// nothing for anything else.
std::optional<observe::UtSeconds> parseUtInstant(const std::string& text);

// Parses a step such as "30s", "10m" or "1h": a whole number above 0 and a
// unit, at most a day. Returns nothing for anything else.
std::optional<std::chrono::seconds> parseStep(const std::string& text);

// Parses the Great Red Spot's longitude as --grs-longitude gives it (see
// GivenGrsLongitude).
std::optional<GivenGrsLongitude> parseGrsLongitude(const std::string& text);

// Parses a drift in degrees of System II per month (a twelfth of a Julian
// year), from -30 to 30. Returns nothing for anything else.
std::optional<double> parseGrsDrift(const std::string& text);

}  // namespace vantrel
