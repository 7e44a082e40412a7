// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/face/spot_with_shadows.hpp"

#include <algorithm>

#include "kov3/face/jupiter_rotation.hpp"

namespace vantrel::face {
namespace {

// Intersects three kinds of span: the spot's facing time around each transit, a shadow's time on
// the disk and a span to look in. Each non-empty intersection becomes one entry, and the entries
// are sorted at the end because the nested loops follow the transits and shadows, not the starting
// times.
constexpr double quarterTurnDeg = 90.0;

// The common part of two spans, when they overlap by more than an instant.
bool common(const TimeSpan& a, const TimeSpan& b, TimeSpan& both) {
    both = {std::max(a.jdFrom, b.jdFrom), std::min(a.jdTo, b.jdTo)};
    // The strict comparison drops spans that only touch, and also an inverted result from spans
    // that lie apart.
    return both.jdFrom < both.jdTo;
}

}  // namespace

double spotFacingHalfDays() {
    return quarterTurnDeg / primeMeridians[static_cast<int>(RotationSystem::II)].degPerDay;
}

std::vector<SpotWithShadow> spotWithShadows(const std::vector<GrsTransit>& transits,
                                            const std::vector<ShadowOnDisk>& shadows,
                                            const std::vector<TimeSpan>& lookIn) {
    const double half = spotFacingHalfDays();
    std::vector<SpotWithShadow> together;
    for (const GrsTransit& transit : transits) {
        const TimeSpan facing{transit.jdUT - half, transit.jdUT + half};
        for (const ShadowOnDisk& shadow : shadows) {
            TimeSpan both{};
            if (!common(facing, shadow.span, both))
                continue;
            for (const TimeSpan& window : lookIn) {
                TimeSpan seen{};
                // One meeting can give several entries, one for each window it reaches into.
                if (common(both, window, seen))
                    together.push_back({shadow.satellite, seen});
            }
        }
    }
    // Starts tie when two shadows are already on the disk as the spot turns into view or a window
    // opens; the satellite number then decides.
    std::sort(together.begin(), together.end(),
              [](const SpotWithShadow& a, const SpotWithShadow& b) {
                  return a.span.jdFrom != b.span.jdFrom ? a.span.jdFrom < b.span.jdFrom
                                                        : a.satellite < b.satellite;
              });
    return together;
}

}  // namespace vantrel::face
