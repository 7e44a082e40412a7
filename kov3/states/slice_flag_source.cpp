// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/states/slice_flag_source.hpp"

#include <utility>

#include "kov3/states/parallel_flag_source.hpp"
#include "kov3/states/satellite_geometry.hpp"

namespace vantrel {
namespace {

int sliceLengthFor(MinuteEvaluation evaluation) {
    return evaluation == MinuteEvaluation::EveryMinute ? ViewPipeline::everyMinuteSlice
                                                       : ViewPipeline::possibleChangeSlice;
}

bool neverAbandoned() { return false; }

}  // namespace

// The terms are read through a temporary GeometryState, because loadSweepTerms fills one. Only its
// term store is moved out to the caller, and its argument store is dropped with it.
TermStore sweepTermStore(ConsoleSink sink, const std::string& directory) {
    GeometryState state{TermStore(std::move(sink)), ArgumentStore{}};
    loadSweepTerms(state, directory);
    return std::move(state.terms);
}

// Views are not kept (the false), so held_ carries flags only. It is sized once for a full slice
// and then overwritten by each evaluation.
SliceFlagSource::SliceFlagSource(const TermStore& terms, MinuteEvaluation evaluation)
    : evaluation_(evaluation),
      sliceLength_(sliceLengthFor(evaluation)),
      evaluator_(terms, viewSpeedBounds(), sliceLength_, false, &evaluations_),
      held_(evaluator_.emptyResult()) {}

void SliceFlagSource::evaluateSlice(long long slice) {
    if (evaluation_ == MinuteEvaluation::EveryMinute) {
        evaluator_.everyMinute(order_, slice, held_, neverAbandoned);
        return;
    }
    const SliceSpan span = sliceSpan(order_, slice, sliceLength_);
    // The slices are taken in their order, so that the left end is the right
    // end the slice before kept, except in a new order's first slice.
    EvaluatedMinute left;
    if (slice > 0) {
        left = slice == heldSlice_ + 1 ? rightEnd_ : evaluator_.boundary(order_, span.first);
    }
    const bool hasRight = span.end < order_.size();
    if (hasRight) {
        // The left end must have been copied out of rightEnd_ before this overwrites it with the
        // slice's own right end.
        rightEnd_ = evaluator_.boundary(order_, span.end);
    }
    // A null end marks the start or the end of the order, where possibleChange evaluates a place
    // inside the slice instead.
    evaluator_.possibleChange(order_, slice, slice > 0 ? &left : nullptr,
                              hasRight ? &rightEnd_ : nullptr, held_, neverAbandoned);
}

// Counts only within the held slice: once its last place is handed out the answer is 0, even if
// the next slice goes on with the same flags.
long SliceFlagSource::unchangedAhead() const {
    return heldSlice_ < 0 ? 0 : repeatsFrom(held_, handedOut_ - heldSlice_ * sliceLength_);
}

// The count has to stay within what unchangedAhead gave, as it is not checked here and the skipped
// flags are never looked at.
void SliceFlagSource::takeUnchanged(long calls) {
    if (calls > 0) {
        handedOut_ += calls;
        cursorBehind_ = true;
    }
}

void SliceFlagSource::computeFlags(const CalendarDate& instant, SweepFlags& flags) {
    // After requests taken without asking, the cursor and the request counter
    // are brought to handedOut_ once, from the order.
    if (cursorBehind_) {
        cursorBehind_ = false;
        requests_.taken(order_[handedOut_ - 1]);
        // At the order's end next_ stays stale, which does no harm because the size test below
        // comes before the comparison with it.
        if (handedOut_ < order_.size()) {
            next_ = SweepCursor(order_, handedOut_);
        }
    }
    const ViewRequest request = requests_.request(instant);
    // A request other than the expected one, or one after the order's last, begins a new order at
    // that request. Setting heldSlice_ to -1 makes its first slice be evaluated.
    if (handedOut_ >= order_.size() || !sameRequest(next_.request(), request)) {
        order_ = SweepOrder(request);
        next_ = SweepCursor(order_);
        handedOut_ = 0;
        heldSlice_ = -1;
    }
    const long long index = handedOut_;
    const long long slice = index / sliceLength_;
    if (slice != heldSlice_) {
        evaluateSlice(slice);
        // Set only after the evaluation, which reads heldSlice_ to tell whether rightEnd_ belongs
        // to the slice just before.
        heldSlice_ = slice;
    }
    // The request counts as taken before a held error is thrown, so the caller's next minute still
    // matches the cursor.
    handedOut_ += 1;
    next_.advance();
    const auto place = static_cast<int>(index - slice * sliceLength_);
    if (place >= held_.failedAt) {
        std::rethrow_exception(held_.error);
    }
    flags = held_.flags[static_cast<std::size_t>(place)];
}

SharedTermMonthSources::SharedTermMonthSources(ConsoleSink sink, const std::string& directory)
    : terms_(sweepTermStore(std::move(sink), directory)) {}

std::unique_ptr<FlagSource> SharedTermMonthSources::open() const {
    return std::make_unique<SliceFlagSource>(terms_);
}

}  // namespace vantrel
