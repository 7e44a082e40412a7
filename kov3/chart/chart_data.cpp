// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/chart/chart_data.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <thread>

namespace vantrel::chart {

// Turns option words into orientations and papers, gives an orientation's name and axis signs, and
// samples a month at even steps, on several threads if asked. Words must match exactly, and an
// unknown one throws std::invalid_argument. The sampling checks its ranges, sizes the result once
// and lets each run fill its own slice, so the samples need no lock.
Orientation parseOrientation(std::string_view word) {
    if (word == "direct") {
        return Orientation::direct;
    }
    if (word == "inverted") {
        return Orientation::inverted;
    }
    if (word == "mirrored") {
        return Orientation::mirrored;
    }
    if (word == "sky") {
        return Orientation::sky;
    }
    throw std::invalid_argument("the orientation '" + std::string(word) +
                                "' is not one of direct, inverted, mirrored, sky");
}

Paper parsePaper(std::string_view word) {
    if (word == "a4") {
        return Paper::a4;
    }
    if (word == "letter") {
        return Paper::letter;
    }
    throw std::invalid_argument("the paper '" + std::string(word) + "' is not one of a4, letter");
}

std::string_view orientationName(Orientation orientation) {
    switch (orientation) {
        case Orientation::direct:
            return "direct";
        case Orientation::inverted:
            return "inverted";
        case Orientation::mirrored:
            return "mirrored";
        case Orientation::sky:
            return "sky";
    }
    return "direct";
}

OrientationSigns orientationSigns(Orientation orientation) {
    switch (orientation) {
        case Orientation::direct:
            return {+1, +1};
        case Orientation::inverted:
            return {-1, -1};
        case Orientation::mirrored:
            return {-1, +1};
        // The same signs as direct, so the signs alone do not tell the two apart.
        case Orientation::sky:
            return {+1, +1};
    }
    return {+1, +1};
}

namespace {

// The samples of steps [first, last) from a source.
void sampleSteps(SampleSource& source, int stepMinutes, int first, int last,
                 std::vector<InstantSample>& samples) {
    for (int step = first; step < last; ++step) {
        InstantSample& sample = samples[static_cast<std::size_t>(step)];
        // Taken from the step's number rather than summed, so rounding does not build up and the
        // split into runs changes nothing: step 5 of 10 minutes is 50 / 60.0 = 0.833 hours.
        double hours = step * stepMinutes / 60.0;
        source.sampleAt(hours, sample);
        sample.hours = hours;
    }
}

// The steps of a month's samples (one more than the steps between them).
int monthStepCount(int dayCount, int stepMinutes) {
    if (dayCount < 28 || dayCount > 31) {
        throw std::invalid_argument("a month of " + std::to_string(dayCount) +
                                    " days cannot be sampled (28 to 31)");
    }
    if (stepMinutes < 1 || stepMinutes > 60) {
        throw std::invalid_argument("a sampling step of " + std::to_string(stepMinutes) +
                                    " minutes is out of range (1 to 60)");
    }
    // The last sample falls on the month's end when the step divides it: 31 days by 60 minutes
    // give 744 + 1 = 745. Otherwise it falls short: 28 days by 50 minutes give 807, the last one
    // 20 minutes early.
    return dayCount * 24 * 60 / stepMinutes + 1;
}

}  // namespace

std::vector<InstantSample> sampleMonth(SampleSource& source, int dayCount, int stepMinutes) {
    return sampleMonth(source, nullptr, 1, dayCount, stepMinutes);
}

std::vector<InstantSample> sampleMonth(SampleSource& source, const SampleSourceMaker& makeSource,
                                       int workers, int dayCount, int stepMinutes) {
    const int steps = monthStepCount(dayCount, stepMinutes);
    std::vector<InstantSample> samples(static_cast<std::size_t>(steps));
    // Without a maker there is one source and so one run; the upper bound keeps every run from
    // being empty.
    const int runs = std::clamp(makeSource ? workers : 1, 1, steps);
    // Each run ends where the next starts, and the last ends at steps: 745 steps in 3 runs start
    // at 0, 248 and 496.
    const auto runStart = [&](int run) { return static_cast<int>(long{steps} * run / runs); };
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(runs));
    std::vector<std::thread> threads;
    for (int run = 1; run < runs; ++run) {
        // The run number is captured by value because the loop goes on changing it. An exception
        // leaving the thread would end the program, so it is kept in the run's own slot.
        threads.emplace_back([&, run] {
            try {
                const std::unique_ptr<SampleSource> own = makeSource();
                sampleSteps(*own, stepMinutes, runStart(run), runStart(run + 1), samples);
            } catch (...) {
                failures[static_cast<std::size_t>(run)] = std::current_exception();
            }
        });
    }
    // The calling thread takes run 0 and holds back its exception too, since the threads must be
    // joined before their vector is destroyed.
    try {
        sampleSteps(source, stepMinutes, 0, runStart(1), samples);
    } catch (...) {
        failures[0] = std::current_exception();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // With several failures the one earliest in the month is thrown, whichever came first in time.
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    return samples;
}

}  // namespace vantrel::chart
