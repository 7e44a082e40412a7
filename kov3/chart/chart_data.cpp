// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/chart/chart_data.hpp"

#include <stdexcept>

namespace vantrel::chart {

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
        case Orientation::sky:
            return {+1, +1};
    }
    return {+1, +1};
}

std::vector<InstantSample> sampleMonth(SampleSource& source, int dayCount, int stepMinutes) {
    if (dayCount < 28 || dayCount > 31) {
        throw std::invalid_argument("a month of " + std::to_string(dayCount) +
                                    " days cannot be sampled (28 to 31)");
    }
    if (stepMinutes < 1 || stepMinutes > 60) {
        throw std::invalid_argument("a sampling step of " + std::to_string(stepMinutes) +
                                    " minutes is out of range (1 to 60)");
    }
    int stepCount = dayCount * 24 * 60 / stepMinutes;
    std::vector<InstantSample> samples(static_cast<std::size_t>(stepCount) + 1);
    for (int step = 0; step <= stepCount; ++step) {
        InstantSample& sample = samples[static_cast<std::size_t>(step)];
        double hours = step * stepMinutes / 60.0;
        source.sampleAt(hours, sample);
        sample.hours = hours;
    }
    return samples;
}

}  // namespace vantrel::chart
