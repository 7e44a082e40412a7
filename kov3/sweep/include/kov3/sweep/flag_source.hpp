// SPDX-License-Identifier: GPL-3.0-or-later
// Where the sweep gets the satellites' flags (states) for one instant.
#pragma once

#include <array>

#include "ephem/shared_types.hpp"
#include "kov3/sweep/event_rules.hpp"
#include "kov3/table/table_codes.hpp"

namespace vantrel {

// The flags of satellites 1 to 4 at one instant; satellite k at [k - 1].
using SweepFlags = std::array<SatelliteFlags, satelliteCount>;

class FlagSource {
  public:
    virtual ~FlagSource() = default;
    // Given an instant of UT (a whole minute). Sets the flags of satellites
    // 1 to 4 at that instant.
    virtual void computeFlags(const CalendarDate& instant, SweepFlags& flags) = 0;
};

}  // namespace vantrel
