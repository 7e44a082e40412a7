// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/states/geometry_flag_source.hpp"

#include <utility>

namespace vantrel {

// Loads the planets' terms once, then reduces each satellite's Earth and Sun views at an instant
// to its flags.
GeometryFlagSource::GeometryFlagSource(ConsoleSink sink, const std::string& directory)
    : state_{TermStore(std::move(sink)), ArgumentStore{}} {
    loadSweepTerms(state_, directory);
}

void GeometryFlagSource::computeFlags(const CalendarDate& instant, SweepFlags& flags) {
    // Satellites run in ascending order on one shared state_; satellite k fills flags[k - 1].
    for (int k = 1; k <= satelliteCount; ++k) {
        Vector3 earthVector{};
        Vector3 sunVector{};
        satelliteGeometry(state_, static_cast<int16_t>(k), instant, earthVector, sunVector);
        flags[k - 1] = flagsFromViews(viewFromVector(earthVector), viewFromVector(sunVector));
    }
}

}  // namespace vantrel
