// SPDX-License-Identifier: GPL-3.0-or-later
// The configurations observers travel for: two or three shadows on Jupiter at
// once, two or three satellites in front of it, and the times when no
// satellite can be seen; found from the satellites' states over a span.
#pragma once

#include <array>
#include <chrono>
#include <string_view>
#include <vector>

#include "ephem/shared_types.hpp"
#include "kov3/table/table_codes.hpp"

namespace vantrel {

using UtInstant = std::chrono::sys_seconds;

// One satellite's states from an instant on, until the next entry.
struct StatesFrom {
    UtInstant from;
    SatelliteFlags flags;
};
// Satellite k (1 to 4) at [k - 1], each by time, the first at the span's start.
using SatelliteTimelines = std::array<std::vector<StatesFrom>, satelliteCount>;

// The kinds, in the order the lists give them for the same beginning.
enum class ConfigurationKind { DoubleShadow, TripleShadow, DoubleTransit, TripleTransit, NoMoons };
inline constexpr int configurationKindCount = 5;

// "double_shadow", "triple_shadow", "double_transit", "triple_transit", "no_moons".
std::string_view configurationCode(ConfigurationKind kind);
// "double shadow transit", ..., "no satellite in sight".
std::string_view configurationTitle(ConfigurationKind kind);

// An interval [begin, end) in which a configuration holds without a break.
// A double holds while at least two shadows (or satellites) are on the disk,
// a triple while at least three, so that every triple lies within a double;
// no_moons while each satellite is behind the disk, eclipsed or in front of
// it. `satellites` marks every satellite that takes part at some time in it.
struct Configuration {
    UtInstant begin;
    UtInstant end;
    ConfigurationKind kind;
    std::array<bool, satelliteCount> satellites;
};

// Given the timelines over [start, end) (start the first entry's instant) and
// the span [from, to) to report. Returns every configuration that overlaps
// the span, whole where the timelines hold it whole (one that runs past the
// timelines' ends is cut there), by begin and then kind.
std::vector<Configuration> findConfigurations(const SatelliteTimelines& timelines, UtInstant end,
                                              UtInstant from, UtInstant to);

}  // namespace vantrel
