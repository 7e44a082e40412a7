// SPDX-License-Identifier: GPL-3.0-or-later
// The rare configurations of the Galilean satellites: two or three shadows on
// Jupiter at once, two or three satellites in front of it, and the times when
// no satellite can be seen.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "vantrel/events.hpp"
#include "vantrel/options.hpp"

namespace vantrel {

// One configuration, holding without a break over [begin, end).
//   configuration: "double_shadow", "triple_shadow", "double_transit",
//                  "triple_transit" or "no_moons" (each satellite behind the
//                  disk, eclipsed or in front of it). A double holds while at
//                  least two shadows (satellites) are on the disk, so every
//                  triple lies within a double.
//   satellites:    every satellite that takes part at some time in it, in
//                  order ("Io", "Callisto").
//   view:          with Options::site, what the site sees: visible when it can
//                  be seen at one of the instants sampled (the begin, every
//                  5 minutes, the last second), the altitudes at the middle
//                  visible sample (or of all samples when none is visible).
struct RareConfiguration {
    std::chrono::sys_seconds begin;
    std::chrono::sys_seconds end;
    std::string configuration;
    std::vector<std::string> satellites;
    std::optional<ObserverView> view;
};

// The configurations that overlap [begin, end), by begin and then kind, as
// kov3 --rare lists them; one under way at an end of the span is given whole.
// Given:    UTC instants begin < end within 1583 to 9999 for the theory, 1800
//           to 2199 for the precise model; options (model, contacts, site,
//           visibility, term_files).
// Notes:    the search runs on one worker thread per core (VANTREL_THREADS).
// Throws:   vantrel::error: kind input for a bad span or site; kind data for
//           missing files or Model::precise in a build without it.
std::vector<RareConfiguration> rare_configurations(std::chrono::sys_seconds begin,
                                                   std::chrono::sys_seconds end,
                                                   const Options& options = {});

}  // namespace vantrel
