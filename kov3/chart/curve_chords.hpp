// SPDX-License-Identifier: GPL-3.0-or-later
// The vertices a sampled curve keeps when the straight chords between them
// stay within a stated distance of every sample left out.
#pragma once

#include <cstddef>
#include <vector>

namespace vantrel::chart {

// How far, in Jupiter radii across the page, a chord of the month chart may
// pass from a sample it leaves out. With the chords of the samples 20
// minutes apart (within 1.9e-3 radii of the curve through them) and the
// samples' interpolation between the source's views (within 2.1e-3), the
// drawn curve stays within 0.01 radii (0.16 pixel) of the source's offsets.
inline constexpr double chordTolerance = 6e-3;

// The most samples a chord may span, which bounds the work per vertex.
inline constexpr std::size_t longestChord = 48;

// The indices, first to last (both kept), of the samples a polyline through
// (time[i], offset(i)) keeps: from each kept sample the chord reaches the
// farthest sample (at most longestChord on) such that every sample between
// lies within tolerance of it, measured across at the sample's own time.
// Given:    times strictly increasing over [first, last]; offset(i) the value
//           at sample i; tolerance in the offset's units.
// Returned: increasing indices, starting at first and ending at last.
// Notes:    the difference of two polylines with vertices at the samples is
//           largest at a sample, so the kept polyline lies within tolerance
//           of the full one at every instant, not only at the samples.
template <typename Time, typename Offset>
std::vector<std::size_t> chordVertices(std::size_t first, std::size_t last, Time time,
                                       Offset offset, double tolerance) {
    std::vector<std::size_t> kept{first};
    std::size_t anchor = first;
    while (anchor < last) {
        std::size_t reach = anchor + 1;
        for (std::size_t end = anchor + 2; end <= last && end - anchor <= longestChord; ++end) {
            const double t0 = time(anchor);
            const double x0 = offset(anchor);
            const double slope = (offset(end) - x0) / (time(end) - t0);
            bool within = true;
            for (std::size_t i = anchor + 1; i < end && within; ++i) {
                const double across = offset(i) - (x0 + slope * (time(i) - t0));
                within = across <= tolerance && across >= -tolerance;
            }
            if (!within) {
                break;
            }
            reach = end;
        }
        kept.push_back(reach);
        anchor = reach;
    }
    return kept;
}

}  // namespace vantrel::chart
