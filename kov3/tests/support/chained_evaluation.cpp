// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/test_support/chained_evaluation.hpp"

#include <cstdint>
#include <utility>

namespace vantrel {

// Evaluates the satellites one after another, reading the terms again before each, and turns the
// resulting views into flags. One GeometryState passes through the satellites of an instant and on
// to the next instant, so a call starts from what the earlier ones left in it.
void chainedViews(GeometryState& state, const std::string& directory, const CalendarDate& instant,
                  InstantViews& views) {
    for (int k = 1; k <= satelliteCount; ++k) {
        readSweepTerms(state, directory);
        satelliteGeometry(state, static_cast<int16_t>(k), instant, views.earthViews[k - 1],
                          views.sunViews[k - 1]);
    }
}

ChainedFlagSource::ChainedFlagSource(ConsoleSink sink, std::string directory)
    : state_{TermStore(std::move(sink)), ArgumentStore{}}, directory_(std::move(directory)) {}

void ChainedFlagSource::computeFlags(const CalendarDate& instant, SweepFlags& flags) {
    // The views start afresh for each instant; what lives on between calls is in state_.
    InstantViews views{};
    chainedViews(state_, directory_, instant, views);
    flagsFromInstantViews(views, flags);
}

}  // namespace vantrel
