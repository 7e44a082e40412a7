// SPDX-License-Identifier: GPL-3.0-or-later
// Where the sweep gets the satellites' flags (states) for one instant.
#pragma once

#include <array>
#include <memory>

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

// What the months of a catalogue share when each is swept in a thread of its
// own (such as the term store, read once).
class MonthFlagSources {
  public:
    virtual ~MonthFlagSources() = default;
    // A source for one month's sweep, used by the calling thread alone; may
    // be called from several threads at once.
    virtual std::unique_ptr<FlagSource> open() const = 0;
};

}  // namespace vantrel
