// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/sweep/contact_search.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "ephem/body_constants.hpp"
#include "ephem/time_units.hpp"

namespace vantrel {
namespace {

// Seconds of motion kept back from every margin: Delta T's jump of up to
// 0.5 s where its table meets its formulas, and the single-precision views
// (below 0.01 s of Io's motion).
constexpr double slackSeconds = 0.6;
// The longest step, so that a bound's fault cannot hide more than a day.
constexpr long longestStep = secondsPerDay;

// The seconds after an evaluated one that provably keep a satellite's
// states: the largest n with (n + slack) x speed below its margin.
long quietSeconds(const SatelliteViews& views, int satellite, ContactChoice choice,
                  const ContactScale& scale, double speedKm) {
    // The views' y is stretched, so their distances move faster by as much.
    const double speed = speedKm * scale.diskStretch / scale.unitKm;
    const double margin = contactMargin(choice, satellite, views, scale) / speed - slackSeconds;
    const double seconds = margin > 0.0 ? std::ceil(margin) - 1.0 : 0.0;
    return static_cast<long>(std::min(seconds, static_cast<double>(longestStep)));
}

}  // namespace

std::array<double, satelliteCount> skySpeedBoundsKmPerSecond() {
    std::array<double, satelliteCount> speeds{};
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        speeds[i] = skySpeedBoundKmPerSecond(i);
    }
    return speeds;
}

SpanStates searchSpanStates(SecondFlagSource& source, int year, int month, long first, long end,
                            ContactChoice choice, ContactScale scale) {
    const std::array<double, satelliteCount> speeds = skySpeedBoundsKmPerSecond();
    // Satellite k's states at its last evaluation, under the choice, and the
    // next second at which it is evaluated.
    const auto evaluate = [&](int k, long second, long& next) {
        SatelliteViews views{};
        SatelliteFlags modelFlags{};
        source.satelliteAtSecond(year, month, second, k, views, modelFlags);
        scale.diskStretch = source.diskStretch();
        const std::size_t i = static_cast<std::size_t>(k - 1);
        next = second + quietSeconds(views, k, choice, scale, speeds[i]) + 1;
        // Under centre the model's own flags, which the precise model tests
        // on its own outline.
        return choice == ContactChoice::Centre ? modelFlags : contactFlags(choice, k, views, scale);
    };
    SpanStates span{};
    std::array<long, satelliteCount> next{};
    for (int k = 1; k <= satelliteCount; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        span.initial[i] = evaluate(k, first, next[i]);
    }
    SweepFlags previous = span.initial;
    for (;;) {
        // The satellite due first (the lowest number among equals), so that
        // the changes come by second and then satellite.
        const auto due = std::min_element(next.begin(), next.end());
        const long second = *due;
        if (second >= end) {
            break;
        }
        const auto i = static_cast<std::size_t>(due - next.begin());
        const int k = static_cast<int>(i) + 1;
        const SatelliteFlags current = evaluate(k, second, next[i]);
        if (!(current == previous[i])) {
            span.changes.push_back({second, k, previous[i], current});
            previous[i] = current;
        }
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
