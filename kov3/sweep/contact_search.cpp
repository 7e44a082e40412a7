// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/sweep/contact_search.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "ephem/body_constants.hpp"
#include "ephem/time_units.hpp"

namespace vantrel {
namespace {

// The share added to the orbital speed bound for the sky frame and perspective.
constexpr double skySpeedMargin = 1.1;
// Seconds of motion kept back from every margin: Delta T's jump of up to
// 0.5 s where its table meets its formulas, and the single-precision views
// (below 0.01 s of Io's motion).
constexpr double slackSeconds = 0.6;
// The longest step, so that a bound's fault cannot hide more than a day.
constexpr long longestStep = secondsPerDay;

// The seconds after `second` that provably keep the states of every
// satellite: the largest n with (n + slack) x speed below each margin.
long quietSeconds(const SweepViews& views, ContactChoice choice, const ContactScale& scale,
                  const std::array<double, satelliteCount>& speedsKm) {
    long quiet = longestStep;
    for (int k = 1; k <= satelliteCount; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        // The views' y is stretched, so their distances move faster by as much.
        const double speed = speedsKm[i] * scale.diskStretch / scale.unitKm;
        const double margin = contactMargin(choice, k, views[i], scale) / speed - slackSeconds;
        const double seconds = margin > 0.0 ? std::ceil(margin) - 1.0 : 0.0;
        quiet = std::min(quiet, static_cast<long>(std::min(seconds, double(longestStep))));
    }
    return quiet;
}

}  // namespace

std::array<double, satelliteCount> skySpeedBoundsKmPerSecond() {
    std::array<double, satelliteCount> speeds{};
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        speeds[i] = galileanTable[i].speedBoundKmPerSecond * skySpeedMargin;
    }
    return speeds;
}

SpanStates searchSpanStates(SecondFlagSource& source, int year, int month, long first, long end,
                            ContactChoice choice, ContactScale scale) {
    const std::array<double, satelliteCount> speeds = skySpeedBoundsKmPerSecond();
    SpanStates span{};
    SweepViews views{};
    SweepFlags modelFlags{};
    SweepFlags previous{};
    for (long second = first; second < end;) {
        source.viewsAtSecond(year, month, second, views, modelFlags);
        scale.diskStretch = source.diskStretch();
        SweepFlags current{};
        for (int k = 1; k <= satelliteCount; ++k) {
            const std::size_t i = static_cast<std::size_t>(k - 1);
            // Under centre the model's own flags, which the precise model
            // tests on its own outline.
            current[i] = choice == ContactChoice::Centre ? modelFlags[i]
                                                         : contactFlags(choice, k, views[i], scale);
        }
        if (second == first) {
            span.initial = current;
        } else {
            for (int k = 1; k <= satelliteCount; ++k) {
                const std::size_t i = static_cast<std::size_t>(k - 1);
                if (!(current[i] == previous[i])) {
                    span.changes.push_back({second, k, previous[i], current[i]});
                }
            }
        }
        previous = current;
        second += quietSeconds(views, choice, scale, speeds) + 1;
    }
    return span;
}

std::vector<SecondEvent> eventsOfChanges(const std::vector<StateChange>& changes) {
    std::vector<SecondEvent> events;
    for (const StateChange& change : changes) {
        for (const EventKind kind : detectEvents(change.before, change.after)) {
            events.push_back({change.second, change.satellite, kind});
        }
    }
    return events;
}

}  // namespace vantrel
