// SPDX-License-Identifier: GPL-3.0-or-later
// A day of 86400 seconds, named here.
#pragma once
inline constexpr double daySeconds = 86400.0;
inline const char* dayText = "86400 s";
