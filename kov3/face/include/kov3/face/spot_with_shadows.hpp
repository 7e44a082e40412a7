// SPDX-License-Identifier: GPL-3.0-or-later
// When the Great Red Spot and a satellite's shadow are on Jupiter's disk
// together: the best moments to image both.
#pragma once

#include <vector>

#include "kov3/face/grs_transits.hpp"

namespace vantrel::face {

// A span of time, JDs of UT, from <= to.
struct TimeSpan {
    double jdFrom;
    double jdTo;
};

// One satellite's shadow on the disk (from its ShI to its ShE).
struct ShadowOnDisk {
    int satellite;  // 1 to 4
    TimeSpan span;
};

// The spot and one shadow on the disk together.
struct SpotWithShadow {
    int satellite;
    TimeSpan span;
};

// How long before and after its transit the spot is on the Earth-facing
// hemisphere: a quarter turn of System II, in days (about 2 h 29 min).
double spotFacingHalfDays();

// Given the spot's transits, the shadows' spans and the spans to look in (the
// nights' observing windows, or the whole month), each in time order. Returns
// every span in which the spot (within spotFacingHalfDays of a transit) and a
// shadow are both on the disk and which lies in one of the spans to look in,
// in time order (by start, then satellite).
std::vector<SpotWithShadow> spotWithShadows(const std::vector<GrsTransit>& transits,
                                            const std::vector<ShadowOnDisk>& shadows,
                                            const std::vector<TimeSpan>& lookIn);

}  // namespace vantrel::face
