// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-number units of civil time shared by the calendar, the sweep and
// the reference; the Julian century and the epochs are in constants.hpp.
#pragma once

namespace vantrel {

inline constexpr int monthsPerYear = 12;
inline constexpr int minutesPerHour = 60;
inline constexpr int hoursPerDay = 24;
inline constexpr int minutesPerDay = minutesPerHour * hoursPerDay;  // 1440
inline constexpr int secondsPerMinute = 60;
inline constexpr int secondsPerHour = secondsPerMinute * minutesPerHour;  // 3600
inline constexpr int secondsPerDay = secondsPerMinute * minutesPerDay;    // 86400

}  // namespace vantrel
