// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/states/slice_evaluation.hpp"

#include <algorithm>
#include <cmath>

#include "ephem/delta_t.hpp"
#include "ephem/julian_day.hpp"
#include "kov3/sweep/event_rules.hpp"

namespace vantrel {
namespace {

float instantDeltaT(const CalendarDate& instant) {
    return deltaT(julianCenturies(calendarToJD(instant)));
}

}  // namespace

SliceSpan sliceSpan(const SweepOrder& order, long long slice, int length) {
    const long long first = slice * length;
    return SliceSpan{first, std::min(first + length, order.size())};
}

long long sliceCount(const SweepOrder& order, int length) {
    return (order.size() + length - 1) / length;
}

long repeatsFrom(const SliceResult& result, long long place) {
    if (place <= 0) {
        return 0;
    }
    long repeats = 0;
    const SweepFlags& before = result.flags[static_cast<std::size_t>(place - 1)];
    for (long long at = place; at < result.failedAt; ++at) {
        if (!sameSweepFlags(result.flags[static_cast<std::size_t>(at)], before)) {
            break;
        }
        repeats += 1;
    }
    return repeats;
}

SliceEvaluator::SliceEvaluator(const TermStore& terms, const ViewSpeedBounds& bounds,
                               int sliceLength, bool keepViews, std::atomic<long long>* evaluations)
    : terms_(terms),
      bounds_(bounds),
      sliceLength_(sliceLength),
      keepViews_(keepViews),
      evaluations_(evaluations),
      flags_(static_cast<std::size_t>(sliceLength) + 1),
      quiet_(static_cast<std::size_t>(sliceLength) + 1),
      deltaT_(static_cast<std::size_t>(sliceLength) + 1),
      bases_(static_cast<std::size_t>(sliceLength) + 1),
      basisMade_(static_cast<std::size_t>(sliceLength) + 1),
      fullViews_(static_cast<std::size_t>(sliceLength) + 1),
      fullMade_(static_cast<std::size_t>(sliceLength) + 1) {
    gaps_.reserve(static_cast<std::size_t>(sliceLength) + 1);
}

SliceResult SliceEvaluator::emptyResult() const {
    SliceResult result;
    result.flags.resize(static_cast<std::size_t>(sliceLength_));
    if (keepViews_) {
        result.views.resize(static_cast<std::size_t>(sliceLength_));
    }
    return result;
}

void SliceEvaluator::evaluate(const SweepOrder& order, long long index, bool continues,
                              InstantViews& views) {
    const ViewRequest item = order[index];
    if (!continues) {
        arguments_ = ArgumentStore{};
        for (int n = 0; n < item.repeat; ++n) {
            instantViews(terms_, fits_, arguments_, item.instant, scratch_);
            if (evaluations_ != nullptr) {
                evaluations_->fetch_add(1, std::memory_order_relaxed);
            }
        }
    }
    flagViews(terms_, fits_, arguments_, item.instant, views);
    if (evaluations_ != nullptr) {
        evaluations_->fetch_add(1, std::memory_order_relaxed);
    }
}

void SliceEvaluator::evaluateMinute(const SweepOrder& order, long long index, bool continues,
                                    int local) {
    evaluate(order, index, continues, scratch_);
    const auto place = static_cast<std::size_t>(local);
    flagsFromInstantViews(scratch_, flags_[place]);
    for (int k = 0; k < satelliteCount; ++k) {
        quiet_[place][k] = satelliteQuietMinutes(scratch_.earthViews[k], scratch_.sunViews[k],
                                                 bounds_.perMinute[k]);
    }
    deltaT_[place] = instantDeltaT(order[index].instant);
}

// The satellite (0 to 3) at place local of the slice beginning at index
// first: evaluated alone where that proves its flags (satelliteFlagViews),
// with the work that does not depend on the satellite made once for the
// place; else from the chained evaluation of all four there, also made once.
void SliceEvaluator::evaluateSatellite(const SweepOrder& order, long long first, int local,
                                       int satellite) {
    const auto place = static_cast<std::size_t>(local);
    const long long index = first + local;
    const double perMinute = bounds_.perMinute[satellite];
    if (fullMade_[place] == 0 && order[index].repeat == 0) {
        if (basisMade_[place] == 0) {
            instantBasis(terms_, fits_, order[index].instant, bases_[place]);
            basisMade_[place] = 1;
            deltaT_[place] = instantDeltaT(order[index].instant);
            if (evaluations_ != nullptr) {
                evaluations_->fetch_add(1, std::memory_order_relaxed);
            }
        }
        Vector3 earthView{};
        Vector3 sunView{};
        if (satelliteFlagViews(bases_[place], satellite + 1, earthView, sunView)) {
            flags_[place][satellite] =
                flagsFromViews(viewFromVector(earthView), viewFromVector(sunView));
            quiet_[place][satellite] = satelliteQuietMinutes(earthView, sunView, perMinute);
            return;
        }
    }
    InstantViews& views = fullViews_[place];
    if (fullMade_[place] == 0) {
        evaluate(order, index, false, views);
        fullMade_[place] = 1;
        deltaT_[place] = instantDeltaT(order[index].instant);
    }
    flags_[place][satellite] = flagsFromViews(viewFromVector(views.earthViews[satellite]),
                                              viewFromVector(views.sunViews[satellite]));
    quiet_[place][satellite] =
        satelliteQuietMinutes(views.earthViews[satellite], views.sunViews[satellite], perMinute);
}

EvaluatedMinute SliceEvaluator::boundary(const SweepOrder& order, long long index) {
    EvaluatedMinute minute;
    try {
        evaluateMinute(order, index, false, 0);
        minute.flags = flags_[0];
        minute.quiet = quiet_[0];
        minute.deltaT = deltaT_[0];
    } catch (...) {
        minute.error = std::current_exception();
    }
    return minute;
}

// How many minutes next to the evaluated place from (forwards or backwards,
// at most limit) provably keep its flags: its quiet minutes, shortened by
// halves until Delta T is steady across them.
long SliceEvaluator::reach(const SweepOrder& order, long long first, int from, int direction,
                           int limit, int satellite) const {
    const auto place = static_cast<std::size_t>(from);
    long minutes = std::min<long>(quiet_[place][satellite], limit);
    while (minutes > 0 &&
           !deltaTSteady(deltaT_[place],
                         instantDeltaT(order[first + from + direction * minutes].instant))) {
        minutes /= 2;
    }
    return minutes;
}

// The place to evaluate between the evaluated places a and b, whose proofs
// reach forward and backward minutes. Where their flags are equal, the middle
// of the minutes left unproved. Where they differ, a state changes between
// them, and the quiet minutes fall towards the change from both sides at
// about the rate r = (quiet(a) + quiet(b)) / (b - a) a minute: the place is
// taken on the side of the change with more unproved minutes, where its own
// proof would just meet its end's, a + (2 forward + 1) / (1 + r) (or as much
// before b). Any place is sound; this one needs about 5 % fewer evaluations
// than the middle.
int SliceEvaluator::nextEvaluation(int a, int b, int forward, int backward, int satellite) const {
    const int low = a + forward + 1;
    const int high = b - backward - 1;
    const auto first = static_cast<std::size_t>(a);
    const auto last = static_cast<std::size_t>(b);
    const auto k = static_cast<std::size_t>(satellite);
    if (flags_[first][k] == flags_[last][k]) {
        return (low + high) / 2;
    }
    const auto quietA = static_cast<double>(quiet_[first][k]);
    const auto quietB = static_cast<double>(quiet_[last][k]);
    const double rate = std::clamp((quietA + quietB) / (b - a), 0.1, 0.9);
    const double change = a + (b - a) * quietA / std::max(quietA + quietB, 1.0);
    const int next = change - low > high - change
                         ? a + static_cast<int>(std::floor((2.0 * forward + 1.0) / (1.0 + rate)))
                         : b - static_cast<int>(std::floor((2.0 * backward + 1.0) / (1.0 + rate)));
    return std::clamp(next, low, high);
}

bool SliceEvaluator::everyMinute(const SweepOrder& order, long long slice, SliceResult& result,
                                 const SliceAbandoned& abandoned) {
    const SliceSpan span = sliceSpan(order, slice, sliceLength_);
    const auto count = static_cast<int>(span.end - span.first);
    result.count = count;
    result.failedAt = count;
    result.error = nullptr;
    for (int n = 0; n < count; ++n) {
        if (abandoned()) {
            return false;
        }
        const long long index = span.first + n;
        const ViewRequest item = order[index];
        const bool continues = n > 0 && item.repeat > 0 &&
                               sameRequest(order[index - 1], {item.instant, item.repeat - 1});
        const auto place = static_cast<std::size_t>(n);
        try {
            InstantViews& views = keepViews_ ? result.views[place] : scratch_;
            evaluate(order, index, continues, views);
            flagsFromInstantViews(views, result.flags[place]);
        } catch (...) {
            // A failed instant passes its error on to the rest of its slice.
            result.failedAt = n;
            result.error = std::current_exception();
            break;
        }
    }
    return true;
}

// Satellite k's flags at every place from low to high, both evaluated: the
// proof of docs/fast-sweep.md with the satellite's own quiet minutes, the
// minutes it leaves unproved evaluated for that satellite only.
bool SliceEvaluator::proveSatellite(const SweepOrder& order, long long first, int low, int high,
                                    int satellite, const SliceAbandoned& abandoned) {
    const auto k = static_cast<std::size_t>(satellite);
    gaps_.clear();
    if (high - low > 1) {
        gaps_.emplace_back(low, high);
    }
    while (!gaps_.empty()) {
        if (abandoned()) {
            return false;
        }
        const auto [a, b] = gaps_.back();
        gaps_.pop_back();
        const int between = b - a - 1;
        const auto forward = static_cast<int>(reach(order, first, a, 1, between, satellite));
        const auto backward = static_cast<int>(reach(order, first, b, -1, between, satellite));
        if (forward + backward >= between) {
            const SatelliteFlags left = flags_[static_cast<std::size_t>(a)][k];
            const SatelliteFlags right = flags_[static_cast<std::size_t>(b)][k];
            for (int place = a + 1; place < b; ++place) {
                flags_[static_cast<std::size_t>(place)][k] = place <= a + forward ? left : right;
            }
            continue;
        }
        const int middle = nextEvaluation(a, b, forward, backward, satellite);
        evaluateSatellite(order, first, middle, satellite);
        if (b - middle > 1) {
            gaps_.emplace_back(middle, b);
        }
        if (middle - a > 1) {
            gaps_.emplace_back(a, middle);
        }
    }
    return true;
}

bool SliceEvaluator::possibleChange(const SweepOrder& order, long long slice,
                                    const EvaluatedMinute* left, const EvaluatedMinute* right,
                                    SliceResult& result, const SliceAbandoned& abandoned) {
    if ((left != nullptr && left->error) || (right != nullptr && right->error)) {
        return everyMinute(order, slice, result, abandoned);
    }
    const SliceSpan span = sliceSpan(order, slice, sliceLength_);
    const auto count = static_cast<int>(span.end - span.first);
    const auto put = [this](int place, const EvaluatedMinute& minute) {
        const auto at = static_cast<std::size_t>(place);
        flags_[at] = minute.flags;
        quiet_[at] = minute.quiet;
        deltaT_[at] = minute.deltaT;
    };
    try {
        // The proved span runs from place low to place high, both evaluated.
        int low = 0;
        if (left != nullptr) {
            put(0, *left);
        } else {
            evaluateMinute(order, span.first, false, 0);
            if (count > 1 && order[span.first + 1].repeat > 0) {
                evaluateMinute(order, span.first + 1, true, 1);
                low = 1;
            }
        }
        int high = low;
        if (right != nullptr) {
            high = count;
            put(high, *right);
        } else if (count - 1 > low) {
            high = count - 1;
            evaluateMinute(order, span.end - 1, false, high);
        }
        std::fill(basisMade_.begin(), basisMade_.end(), 0);
        std::fill(fullMade_.begin(), fullMade_.end(), 0);
        for (int k = 0; k < satelliteCount; ++k) {
            if (!proveSatellite(order, span.first, low, high, k, abandoned)) {
                return false;
            }
        }
    } catch (...) {
        return everyMinute(order, slice, result, abandoned);
    }
    std::copy(flags_.begin(), flags_.begin() + count, result.flags.begin());
    result.count = count;
    result.failedAt = count;
    result.error = nullptr;
    return true;
}

}  // namespace vantrel
