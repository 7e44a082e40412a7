// SPDX-License-Identifier: GPL-3.0-or-later
// The search for the truncation thresholds: fewest terms within an error budget.
#pragma once

#include <array>
#include <ostream>

#include "tools/planet_series.hpp"
#include "tools/truncation_rule.hpp"

namespace vantrel {

// Largest differences from the full series the search accepts over 1800 to
// 2200, sampled daily: directions in arcseconds, distances in AU.
struct SearchTargets {
    double angleArcsec = 0.4;
    double distanceAu = 0.8e-5;
    double stepDays = 1.0;
};

// Thresholds per planet and coordinate that keep, per coordinate, the terms
// of largest reach |A| * 0.2^power. Each planet's heliocentric lon, lat and
// radius stay within the targets; for the Earth and Jupiter also Jupiter's
// geocentric lon, lat and distance, and among such choices the search looks
// for the one of least cost (an Earth term 1, a Jupiter term 2: the program
// sums Jupiter twice for each sum of the Earth). Each threshold is a short
// decimal lying between the reach of the last term kept and the first dropped.
// Progress goes to the log.
std::array<CoordinateThresholds, TermStore::planetCount> searchThresholds(
    const SolarSystemSeries& full, const SearchTargets& targets, std::ostream& log);

}  // namespace vantrel
