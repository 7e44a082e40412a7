// SPDX-License-Identifier: GPL-3.0-or-later
// The truncation of the shipped term files: per planet and coordinate, the
// smallest reach |A| * 0.2^power (radians, AU) a term must have to be kept.
#pragma once

#include <array>

#include "tools/truncation_rule.hpp"

namespace vantrel {

// Planets 1 to 8 at [p - 1]. Found by term_thresholds so that, against the full
// series over 1800 to 2200, the heliocentric lon and lat stay within 0.5", the
// radius within 1e-5 AU, and for the Earth and Jupiter also Jupiter's
// geocentric lon, lat (0.5") and distance (1e-5 AU), with fewest terms.
// Changing a value changes the shipped files: regenerate them with vsop_terms.
extern const std::array<CoordinateThresholds, TermStore::planetCount> shippedThresholds;

// The terms of the shipped files: each planet's series cut by its thresholds.
SolarSystemSeries shippedSelection(const SolarSystemSeries& full);

}  // namespace vantrel
