// SPDX-License-Identifier: GPL-3.0-or-later
// The local wall-clock time of day.
#pragma once

#include <string>

namespace vantrel {

// The local time of day now as "hh:mm:ss", two digits each (e.g. "14:05:09").
std::string wallClockTimeOfDay();

}  // namespace vantrel
