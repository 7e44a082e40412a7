// SPDX-License-Identifier: GPL-3.0-or-later
// A source of satellite states played from a script, for sweeping a month
// without the geometry.
#pragma once

#include <vector>

#include "kov3/sweep/flag_source.hpp"

namespace vantrel::testing {

// From the given minute of the month on, the satellite (1 to 4) has these states.
struct FlagChange {
    int day;
    int hour;
    int minute;
    int satellite;
    SatelliteFlags flags;
};

inline constexpr SatelliteFlags allClear{};
inline constexpr SatelliteFlags inTransit{.transit = true};
inline constexpr SatelliteFlags shadowOnDisk{.shadow = true};
inline constexpr SatelliteFlags inEclipse{.eclipse = true};
inline constexpr SatelliteFlags occulted{.occultation = true};

class ScriptedFlags : public FlagSource {
  public:
    explicit ScriptedFlags(std::vector<FlagChange> changes = {});
    void computeFlags(const CalendarDate& instant, SweepFlags& flags) override;

    int calls() const { return calls_; }
    const CalendarDate& lastInstant() const { return last_; }

  private:
    std::vector<FlagChange> changes_;
    int calls_ = 0;
    CalendarDate last_{};
};

}  // namespace vantrel::testing
