// SPDX-License-Identifier: GPL-3.0-or-later
// The vertices a sampled curve keeps: its ends, and between them only what
// keeps every sample left out within the tolerance of its chord.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <numbers>
#include <vector>

#include "curve_chords.hpp"

namespace vantrel::chart::testing {
namespace {

constexpr double stepHours = 1.0 / 3.0;  // the month chart's grid

// Every sample left out lies within the tolerance of the chord between the
// kept samples around it, measured across at its own time; the ends are kept
// and no chord spans more than longestChord samples.
void expectChordsWithin(const std::vector<double>& offsets, std::size_t first, std::size_t last,
                        const std::vector<std::size_t>& kept, double tolerance) {
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.front(), first);
    EXPECT_EQ(kept.back(), last);
    for (std::size_t v = 1; v < kept.size(); ++v) {
        const std::size_t a = kept[v - 1];
        const std::size_t b = kept[v];
        ASSERT_LT(a, b);
        EXPECT_LE(b - a, longestChord);
        for (std::size_t i = a + 1; i < b; ++i) {
            const double fraction = static_cast<double>(i - a) / static_cast<double>(b - a);
            const double chord = offsets[a] + fraction * (offsets[b] - offsets[a]);
            EXPECT_LE(std::fabs(offsets[i] - chord), tolerance) << "sample " << i;
        }
    }
}

// Circular orbits seen edge on, a sin(n t) in radii over a 31-day month at
// the chart's 20-minute grid, and the most vertices each may keep (a chord
// of h hours sags by up to h^2 a n^2 / 8, so the fastest keeps the most); a
// straight line keeps its ends and a vertex every longestChord samples.
TEST(CurveChords, KeepEverySampleLeftOutWithinTheTolerance) {
    struct Case {
        const char* curve;
        std::function<double(double)> offset;  // radii at hours
        std::size_t mostKept;
    };
    const auto orbit = [](double radius, double periodHours) {
        return [=](double hours) {
            return radius * std::sin(2.0 * std::numbers::pi * hours / periodHours);
        };
    };
    const std::size_t samples = 31 * 72 + 1;
    const Case cases[] = {
        {"Io", orbit(5.9, 42.46), 1500},
        {"Callisto", orbit(26.3, 400.5), 300},
        {"a straight line", [](double hours) { return 0.01 * hours - 3.0; }, 2 + samples / 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curve);
        std::vector<double> offsets;
        for (std::size_t i = 0; i < samples; ++i) {
            offsets.push_back(c.offset(stepHours * static_cast<double>(i)));
        }
        const auto time = [](std::size_t i) { return stepHours * static_cast<double>(i); };
        const auto offset = [&](std::size_t i) { return offsets[i]; };
        const std::vector<std::size_t> kept =
            chordVertices(0, samples - 1, time, offset, chordTolerance);
        expectChordsWithin(offsets, 0, samples - 1, kept, chordTolerance);
        EXPECT_LE(kept.size(), c.mostKept);
        // A run inside the month keeps its own ends, and a run of one sample
        // is that sample.
        expectChordsWithin(offsets, 100, 250, chordVertices(100, 250, time, offset, chordTolerance),
                           chordTolerance);
        EXPECT_EQ(chordVertices(7, 7, time, offset, chordTolerance), std::vector<std::size_t>{7});
    }
}

// A corner a tenth of the tolerance deep is smoothed over; one three times
// the tolerance keeps every sample around it.
TEST(CurveChords, KeepACornerDeeperThanTheTolerance) {
    for (const double depth : {0.1 * chordTolerance, 3.0 * chordTolerance}) {
        const std::vector<double> offsets = {0.0, 0.0, depth, 0.0, 0.0};
        const std::vector<std::size_t> kept = chordVertices(
            0, 4, [](std::size_t i) { return static_cast<double>(i); },
            [&](std::size_t i) { return offsets[i]; }, chordTolerance);
        const std::vector<std::size_t> expected = depth < chordTolerance
                                                      ? std::vector<std::size_t>{0, 4}
                                                      : std::vector<std::size_t>{0, 1, 2, 3, 4};
        EXPECT_EQ(kept, expected) << "depth " << depth;
    }
}

}  // namespace
}  // namespace vantrel::chart::testing
