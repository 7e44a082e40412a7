// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/picture_samples.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "ephem/time_units.hpp"

namespace vantrel {
namespace {

// Turns satellite views and flags into the samples a chart draws, at whole seconds counted from
// the start of a month. ViewSamples asks the source for the exact second; InterpolatedSamples sits
// on top of it, keeps exact nodes at a fixed spacing and runs a cubic through four of them. Where
// an interpolated position lies too near a change of state, the second class goes back to the
// first for the flags or for the whole sample. Both build their results through sampleOfViews, so
// contact rules apply alike.
chart::SatelliteSample satelliteSample(const SatelliteViews& views, const SatelliteFlags& flags) {
    chart::SatelliteSample sample;
    sample.x = views.earth.x;
    sample.y = views.earth.y;
    sample.nearer = views.earth.z > 0.0F;
    sample.occulted = flags.occultation;
    sample.eclipsed = flags.eclipse;
    sample.shadowX = views.sun.x;
    sample.shadowY = views.sun.y;
    sample.shadowOnDisk = flags.shadow;
    return sample;
}

// The weights of the cubic through nodes at 0, 1, 2 and 3, at t (Lagrange's
// form).
std::array<double, 4> cubicWeights(double t) {
    // The four weights add up to 1. Midway, at t = 1.5, they are -0.0625, 0.5625, 0.5625 and
    // -0.0625; at a node, that node has weight 1 and the others 0.
    const double a = t;
    const double b = t - 1.0;
    const double c = t - 2.0;
    const double d = t - 3.0;
    return {-b * c * d / 6.0, a * c * d / 2.0, -a * b * d / 2.0, a * b * c / 6.0};
}

float interpolated(const std::array<double, 4>& weights, const std::array<float, 4>& values) {
    double sum = 0.0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i] * static_cast<double>(values[i]);
    }
    return static_cast<float>(sum);
}

}  // namespace

chart::InstantSample instantSample(long second, const SweepViews& views, const SweepFlags& flags) {
    chart::InstantSample sample;
    sample.hours = static_cast<double>(second) / secondsPerHour;
    for (int k = 0; k < satelliteCount; ++k) {
        sample.satellites[k] = satelliteSample(views[k], flags[k]);
    }
    return sample;
}

ViewSamples::ViewSamples(SecondFlagSource& source, int year, int month,
                         std::optional<PictureContacts> contacts, bool picture)
    : source_(source), year_(year), month_(month), contacts_(contacts), picture_(picture) {}

// Rounds to the nearest whole second, since the sources are asked by second: 0.5 hours becomes
// second 1800.
void ViewSamples::sampleAt(double hours, chart::InstantSample& sample) {
    sample = sampleAtSecond(std::lround(hours * secondsPerHour));
}

chart::InstantSample ViewSamples::sampleAtSecond(long second, SweepViews* viewsTaken) {
    SweepViews views{};
    SweepFlags flags{};
    if (!picture_) {
        source_.viewsAtSecond(year_, month_, second, views, flags);
    } else {
        // The picture views serve unless contacts are set and a satellite lies within
        // pictureContactMargin of a change of state. Then viewsAtSecond overwrites both views and
        // flags, so the sample does not mix the two kinds.
        source_.pictureViewsAtSecond(year_, month_, second, views, flags);
        if (contacts_ && statesMargin(views) < pictureContactMargin) {
            source_.viewsAtSecond(year_, month_, second, views, flags);
        }
    }
    if (viewsTaken != nullptr) {
        *viewsTaken = views;
    }
    return sampleOfViews(second, views, flags);
}

chart::InstantSample ViewSamples::sampleOfViews(long second, const SweepViews& views,
                                                SweepFlags flags) {
    // With contacts set, the flags passed in are replaced by ones worked out from the views;
    // without them they stand as given. The disk stretch is read from the source again on each
    // call, so the scale follows the source's present value.
    if (contacts_) {
        contacts_->scale.diskStretch = source_.diskStretch();
        for (int k = 0; k < satelliteCount; ++k) {
            // Satellites are numbered from 1 in contactFlags but from 0 in the arrays, hence k +
            // 1.
            flags[k] = contactFlags(contacts_->choice, k + 1, views[k], contacts_->scale);
        }
    }
    return instantSample(second, views, flags);
}

double ViewSamples::satelliteMargin(const SweepViews& views, int index) {
    const ContactChoice choice = contacts_ ? contacts_->choice : ContactChoice::Centre;
    // Works on a copy of the scale, so asking for a margin leaves contacts_ unchanged. Without
    // contacts the margin is measured for the Centre choice with a default scale.
    ContactScale scale = contacts_ ? contacts_->scale : ContactScale{};
    scale.diskStretch = source_.diskStretch();
    return contactMargin(choice, index + 1, views[index], scale);
}

double ViewSamples::statesMargin(const SweepViews& views) {
    // Starting from infinity, the minimum ends as the margin of the satellite closest to a change,
    // so one close satellite is enough to bring the result under a threshold.
    double margin = INFINITY;
    for (int k = 0; k < satelliteCount; ++k) {
        margin = std::min(margin, satelliteMargin(views, k));
    }
    return margin;
}

bool ViewSamples::satelliteStates(long second, int index, SweepFlags& flags) {
    return source_.satelliteFlagsAtSecond(year_, month_, second, index + 1, flags);
}

// The node at the end of the last day counts too, hence lastNode_ + 1 entries: 30 days with nodes
// 600 s apart would give lastNode_ 4320 and 4321 nodes. A negative day count gives an empty store
// instead of a huge unsigned size.
InterpolatedSamples::InterpolatedSamples(ViewSamples& exact, int dayCount)
    : exact_(exact),
      lastNode_(dayCount * secondsPerDay / interpolationNodeSeconds),
      nodes_(static_cast<std::size_t>(std::max(lastNode_ + 1, 0L))) {}

void InterpolatedSamples::sampleAt(double hours, chart::InstantSample& sample) {
    sample = sampleAtSecond(std::lround(hours * secondsPerHour));
}

// Fills a node on first use and keeps it, views included, for later seconds. The index must lie in
// 0 to lastNode_; sampleAtSecond checks this before calling.
const InterpolatedSamples::Node& InterpolatedSamples::node(long index) {
    std::optional<Node>& found = nodes_[static_cast<std::size_t>(index)];
    if (!found) {
        Node made{};
        made.sample = exact_.sampleAtSecond(index * interpolationNodeSeconds, &made.views);
        found = std::move(made);
    }
    return *found;
}

chart::InstantSample InterpolatedSamples::sampleAtSecond(long second) {
    const long index = second / interpolationNodeSeconds;
    // Four nodes are needed for the cubic, and seconds outside the nodes would be extrapolated, so
    // both cases go to the exact samples. The test on lastNode_ also keeps the upper bound of the
    // clamp below from falling under 0.
    if (second < 0 || second > lastNode_ * interpolationNodeSeconds || lastNode_ < 3) {
        return exact_.sampleAtSecond(second);
    }
    if (second % interpolationNodeSeconds == 0) {
        return node(index).sample;
    }
    // Puts the second between the middle two nodes where possible. With lastNode_ 10, index 5
    // starts at node 4 and t lies between 1 and 2; index 0 starts at 0, and index 9 is held back
    // to 7, with t between 2 and 3.
    const long first = std::clamp(index - 1, 0L, lastNode_ - 3);
    const std::array<const Node*, 4> around = {&node(first), &node(first + 1), &node(first + 2),
                                               &node(first + 3)};
    const std::array<double, 4> weights = cubicWeights(
        static_cast<double>(second - first * interpolationNodeSeconds) / interpolationNodeSeconds);
    SweepViews views{};
    for (int k = 0; k < satelliteCount; ++k) {
        const auto component = [&](auto member) {
            std::array<float, 4> values{};
            for (std::size_t i = 0; i < around.size(); ++i) {
                values[i] = member(around[i]->views[k]);
            }
            return interpolated(weights, values);
        };
        views[k].earth = {component([](const SatelliteViews& v) { return v.earth.x; }),
                          component([](const SatelliteViews& v) { return v.earth.y; }),
                          component([](const SatelliteViews& v) { return v.earth.z; })};
        views[k].sun = {component([](const SatelliteViews& v) { return v.sun.x; }),
                        component([](const SatelliteViews& v) { return v.sun.y; }),
                        component([](const SatelliteViews& v) { return v.sun.z; })};
    }
    const bool near = exact_.statesMargin(views) < interpolatedStatesMargin;
    // Interpolated positions this close could give the wrong state. Unless the states are the
    // centre ones, which the source can supply alone, the whole sample is taken exactly.
    if (near && !exact_.centreStates()) {
        return exact_.sampleAtSecond(second);
    }
    SweepFlags flags{};
    for (int k = 0; k < satelliteCount; ++k) {
        flags[k] = flagsFromViews(views[k].earth, views[k].sun);
    }
    if (near) {
        takeSourceStates(second, views, flags);
    }
    return exact_.sampleOfViews(second, views, flags);
}

void InterpolatedSamples::takeSourceStates(long second, const SweepViews& views,
                                           SweepFlags& flags) {
    SweepFlags source{};
    for (int k = 0; k < satelliteCount; ++k) {
        // Satellites with enough margin keep the flags from their interpolated views, which spares
        // a call to the source.
        if (exact_.satelliteMargin(views, k) >= interpolatedStatesMargin) {
            continue;
        }
        // A true result means that source holds the flags of the whole set, so they are taken
        // together and the loop ends; after false, just this satellite's entry is used.
        if (exact_.satelliteStates(second, k, source)) {
            flags = source;
            return;
        }
        flags[k] = source[k];
    }
}

}  // namespace vantrel
