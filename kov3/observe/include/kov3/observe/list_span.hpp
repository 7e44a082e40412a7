// SPDX-License-Identifier: GPL-3.0-or-later
// The span of time an observer's list covers: whole days of the observer's
// calendar, or one night from evening twilight to morning twilight.
#pragma once

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

#include "kov3/observe/local_zone.hpp"

namespace vantrel::observe {

// The longest span of a list, in days.
inline constexpr int longestListSpanDays = 366;

// A span [begin, end) of UT, and how the list names it.
struct ListSpan {
    UtSeconds begin;
    UtSeconds end;
    std::string name;  // "March 2027 (UT month)", "2026-12-20 to 2027-01-09 (local days)"
};

// A night in which the Sun never reaches the limit, or the limit never lifts.
class NightError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The days [from, to) of the zone's calendar, each from local midnight; to
// is excluded. The name gives the first and the last day and whether they are
// local days or days of UT. A month of UTC is named as the table names it.
ListSpan daySpan(std::chrono::sys_days from, std::chrono::sys_days to, const LocalZone& zone);

// The night that begins on a local date.
// Given:    the local date of the evening; the zone; the Sun's altitude in
//           degrees at a UT instant (sunAltitudeDeg) and the limit of darkness
//           (the Sun at or below sunBelowDeg).
// Returned: from the first second after the evening's local noon at which the
//           Sun is at or below the limit to the first second after that at
//           which it is above it again (or the next local noon, in a polar
//           night). The altitude is sampled every 5 minutes and each change
//           refined to the second by halving; a sample within the seconds over
//           which an earlier one proves the Sun on its side of the limit (its
//           altitude changing at most altitudeRateBoundDegPerSecond) is not
//           evaluated, so sunAltitudeDeg must be a real altitude's.
// Throws:   NightError naming the date when the Sun stays above the limit from
//           noon to noon (a summer night near the poles).
ListSpan nightSpan(std::chrono::sys_days evening, const LocalZone& zone,
                   const std::function<double(UtSeconds)>& sunAltitudeDeg, double sunBelowDeg);

}  // namespace vantrel::observe
