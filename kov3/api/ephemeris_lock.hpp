// SPDX-License-Identifier: GPL-3.0-or-later
// The Swiss Ephemeris keeps process-wide state: the searches that open it
// hold this lock while they run, so that two callers' threads never share it.
#pragma once

#include <mutex>

namespace vantrel {

std::mutex& swissEphemerisLock();

}  // namespace vantrel
