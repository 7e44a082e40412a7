// SPDX-License-Identifier: GPL-3.0-or-later
// Where the sweep gets the satellites' flags (states) for one instant.
#pragma once

#include <array>
#include <cstring>
#include <memory>

#include "ephem/shared_types.hpp"
#include "kov3/sweep/event_rules.hpp"
#include "kov3/table/table_codes.hpp"

namespace vantrel {

// The flags of satellites 1 to 4 at one instant; satellite k at [k - 1].
using SweepFlags = std::array<SatelliteFlags, satelliteCount>;

// True when no satellite's flags differ: the flags are four bools each, held
// without padding, so their bytes are equal exactly when the flags are. A
// few instructions where == compares sixteen bools one by one.
inline bool sameSweepFlags(const SweepFlags& a, const SweepFlags& b) {
    static_assert(sizeof(SweepFlags) == satelliteCount * 4 * sizeof(bool));
    return std::memcmp(a.data(), b.data(), sizeof(SweepFlags)) == 0;
}

class FlagSource {
  public:
    virtual ~FlagSource() = default;
    // Given an instant of UT (a whole minute). Sets the flags of satellites
    // 1 to 4 at that instant.
    virtual void computeFlags(const CalendarDate& instant, SweepFlags& flags) = 0;

    // How many of the next calls of computeFlags the source already knows
    // will give the flags the last call gave; 0, the default, when it does not
    // know. The next calls are those the month sweep makes after the last,
    // one per step of its clock (after startSweep's call, the first instant
    // of the month once more). Asked only right after a call of computeFlags.
    virtual long unchangedAhead() const { return 0; }
    // Takes calls of those (at most unchangedAhead()) without making them:
    // the source then stands as that many calls of computeFlags would leave
    // it. Throws nothing.
    virtual void takeUnchanged(long calls) { static_cast<void>(calls); }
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
