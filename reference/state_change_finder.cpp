// SPDX-License-Identifier: GPL-3.0-or-later
// Scan at a fixed step, then bisect each change of state.
#include "reference/state_change_finder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "ephem/time_units.hpp"

namespace vantrel {
namespace {

// Finds when the satellites' states switch on or off. scanStates samples each satellite on a grid
// of steps, skipping the time its last sample declares quiet, and records each pair of successive
// samples that differ. findStateChanges bisects every differing flag within its pair and sorts the
// results by time. A state that comes and goes between two samples leaves no trace, so the step
// must be shorter than the states sought.
constexpr int satelliteCount = 4;

constexpr std::array<SatelliteState, satelliteStateCount> allStates{
    SatelliteState::Transit, SatelliteState::Shadow, SatelliteState::Eclipse,
    SatelliteState::Occultation};

// The state whose being on holds back a change of the given one.
SatelliteState holdingState(SatelliteState s) {
    if (s == SatelliteState::Eclipse)
        return SatelliteState::Occultation;
    return SatelliteState::Eclipse;
}

bool canBeHeldBack(SatelliteState s) {
    // Transit and Shadow are excluded here, so the answer holdingState gives for them is not used.
    return s == SatelliteState::Eclipse || s == SatelliteState::Occultation;
}

// Bisects [before, after] (state `was` at before, not at after) down to the
// tolerance. Returns the end of the last interval, where the new state holds,
// with the states there.
StateChange bisectChange(const StateFunction& states, int satellite, SatelliteState s, bool was,
                         double before, double after, double toleranceDays) {
    SampledFlags atAfter = states(satellite, after);
    // The old state holds at before and the new one at after throughout, and atAfter moves
    // together with after. A 60 s interval with a 1 s tolerance takes six halvings, ending at
    // about 0.94 s.
    while (after - before > toleranceDays) {
        const double middle = 0.5 * (before + after);
        const SampledFlags atMiddle = states(satellite, middle);
        if (atMiddle[s] == was) {
            before = middle;
        } else {
            after = middle;
            atAfter = atMiddle;
        }
    }
    const bool heldBack = canBeHeldBack(s) && atAfter[holdingState(s)];
    return {satellite, s, !was, after, heldBack};
}

}  // namespace

double sampleInstant(double jdStart, long step, double stepSeconds) {
    // Multiplying the step number avoids the rounding that repeated addition would build up, and
    // lets findStateChanges recover the very instants scanStates sampled.
    return jdStart + static_cast<double>(step) * (stepSeconds / secondsPerDay);
}

StateScan scanStates(const StateFunction& states, double jdStart, long lastStep,
                     double stepSeconds) {
    // Written as a negation so that NaN is refused too.
    if (!(stepSeconds > 0))
        throw std::invalid_argument("state scan: the step must be positive");
    StateScan scan;
    std::array<SampledFlags, satelliteCount> previous;
    std::array<long, satelliteCount> previousStep{};
    std::array<long, satelliteCount> nextSample{};
    const auto schedule = [&](int k, long i, const SampledFlags& s) {
        // With 60 s steps, 200 quiet seconds allow a jump of 3 steps; 30 give 0, raised to 1 so
        // that the scan moves on.
        const auto quietSteps = static_cast<long>(std::floor(s.quietSeconds / stepSeconds));
        nextSample[k - 1] = i + std::max(1L, quietSteps);
    };
    for (int k = 1; k <= satelliteCount; ++k) {
        previous[k - 1] = states(k, jdStart);
        scan.initial[k - 1] = previous[k - 1];
        schedule(k, 0, previous[k - 1]);
    }
    for (long i = 1; i <= lastStep; ++i) {
        const double at = sampleInstant(jdStart, i, stepSeconds);
        for (int k = 1; k <= satelliteCount; ++k) {
            // The last step is sampled even inside a quiet stretch, so the scan covers the whole
            // span.
            if (i < nextSample[k - 1] && i < lastStep)
                continue;
            const SampledFlags current = states(k, at);
            // After a skip the two samples lie several steps apart, hence the change carries both
            // step numbers.
            if (!(current == previous[k - 1]))
                scan.changes.push_back({k, previousStep[k - 1], i, previous[k - 1], current});
            previous[k - 1] = current;
            previousStep[k - 1] = i;
            schedule(k, i, current);
        }
    }
    return scan;
}

std::vector<StateChange> findStateChanges(const StateFunction& states, double jdStart, double jdEnd,
                                          const FinderSettings& settings) {
    if (!(settings.stepSeconds > 0) || !(settings.toleranceSeconds > 0))
        throw std::invalid_argument("state change finder: step and tolerance must be positive");
    const double stepDays = settings.stepSeconds / secondsPerDay;
    const double toleranceDays = settings.toleranceSeconds / secondsPerDay;
    // A partial last step counts as a whole one: 100.5 steps become 101. The 1e-9 keeps rounding
    // in the division from turning 100 into 101.
    const auto steps = static_cast<long>(std::ceil((jdEnd - jdStart) / stepDays - 1e-9));

    std::vector<StateChange> changes;
    for (const SampledChange& c :
         scanStates(states, jdStart, steps, settings.stepSeconds).changes) {
        const double before = sampleInstant(jdStart, c.previousStep, settings.stepSeconds);
        const double after = sampleInstant(jdStart, c.step, settings.stepSeconds);
        // Flags that differ in the same interval are bisected separately, since each may switch at
        // its own instant.
        for (SatelliteState s : allStates)
            if (c.after[s] != c.before[s])
                changes.push_back(bisectChange(states, c.satellite, s, c.before[s], before, after,
                                               toleranceDays));
    }
    // Skips make the intervals of different satellites overlap, so scan order is not time order.
    // Equal instants keep scan order.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const StateChange& a, const StateChange& b) { return a.jdUT < b.jdUT; });
    return changes;
}

}  // namespace vantrel
