// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/states/parallel_flag_source.hpp"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "kov3/states/slice_flag_source.hpp"
#include "kov3/states/worker_count.hpp"

namespace vantrel {
// Evaluates the minutes of a predicted order of requests on worker threads, ahead of the one
// thread that takes them. Workers claim slices of the order in turn and put each result into a
// ring of slots; take swaps the slice it needs into held_ and reads the minutes from there. A
// request that departs from the order, or comes after its end, starts a new order under a new
// generation, and results of older generations are dropped. The mutex guards the claims, slots and
// boundaries, while the evaluation itself runs without it.
ViewPipeline::ViewPipeline(const TermStore& terms, int workers, MinuteEvaluation evaluation)
    : terms_(terms),
      evaluation_(evaluation),
      bounds_(viewSpeedBounds()),
      sliceLength_(evaluation == MinuteEvaluation::EveryMinute ? everyMinuteSlice
                                                               : possibleChangeSlice),
      ringSlices_(slicesPerWorker * std::max(workers, 1)) {
    if (workers < 1) {
        throw std::invalid_argument("ViewPipeline: " + std::to_string(workers) +
                                    " workers; at least 1 is needed");
    }
    threads_.reserve(static_cast<std::size_t>(workers));
    try {
        const bool keepViews = evaluation == MinuteEvaluation::EveryMinute;
        // Each thread keeps a reference to its element of buffers_, so the vector is filled
        // completely before the first thread starts and must not grow afterwards.
        buffers_.reserve(static_cast<std::size_t>(workers));
        for (int w = 0; w < workers; ++w) {
            SliceEvaluator evaluator(terms_, bounds_, sliceLength_, keepViews, &evaluations_);
            SliceResult result = evaluator.emptyResult();
            buffers_.push_back(WorkerBuffers{std::move(evaluator), std::move(result)});
        }
        slots_.resize(static_cast<std::size_t>(ringSlices_));
        for (SliceSlot& slot : slots_) {
            // Slots, workers and held_ all begin with a result of the same form, because results
            // are later swapped between them and never copied.
            slot.result = buffers_.front().evaluator.emptyResult();
        }
        // One more than the slots: with a ring of 4 and slice 1 the oldest in work, slices 1 to 4
        // read boundaries 1 to 4 and write 2 to 5. Four places would let boundary 5 overwrite
        // boundary 1 before slice 1 had read it.
        boundaries_.resize(static_cast<std::size_t>(ringSlices_) + 1);
        held_ = buffers_.front().evaluator.emptyResult();
        for (WorkerBuffers& buffers : buffers_) {
            threads_.emplace_back([this, &buffers] { work(buffers); });
        }
    } catch (const std::bad_alloc&) {
        // The destructor does not run when a constructor throws, and destroying a thread that is
        // still joinable ends the process, so the threads already started are joined here.
        stopWorkers();
        throw WorkerCountError("could not start " + std::to_string(workers) +
                               " worker threads: not enough memory; set " + workerCountVariable +
                               " lower");
    } catch (const std::system_error& error) {
        // A process or memory limit: the message names the cause and the remedy.
        stopWorkers();
        throw WorkerCountError("could not start " + std::to_string(workers) + " worker threads: " +
                               error.code().message() + "; set " + workerCountVariable + " lower");
    } catch (...) {
        stopWorkers();
        throw;
    }
}

ViewPipeline::~ViewPipeline() { stopWorkers(); }

void ViewPipeline::stopWorkers() {
    {
        // The flag is atomic, yet it is set under the lock: otherwise a worker could test it, find
        // it false and go to sleep just after the notification had passed.
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    sliceFree_.notify_all();
    boundaryReady_.notify_all();
    for (std::thread& thread : threads_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

// Called with the mutex held. The second condition keeps a slice from landing on a slot not yet
// emptied: with 8 slots and passedSlices_ at 3, slices 3 to 10 may be claimed, while slice 11
// would share slot 3 with slice 3.
bool ViewPipeline::sliceClaimable() const {
    return nextSlice_ < sliceCount(order_, sliceLength_) &&
           nextSlice_ < passedSlices_ + ringSlices_;
}

// Called with the mutex held. Slices in work are not waited for: the new generation makes their
// workers give up or discard the result, and both notifications wake those asleep on the old
// order's state.
void ViewPipeline::restart(const ViewRequest& request) {
    generation_ += 1;
    order_ = SweepOrder(request);
    nextSlice_ = 0;
    passedSlices_ = 0;
    for (SliceSlot& slot : slots_) {
        slot.slice = -1;
    }
    for (BoundarySlot& boundary : boundaries_) {
        boundary.slice = -1;
    }
    sliceFree_.notify_all();
    boundaryReady_.notify_all();
}

const InstantViews& ViewPipeline::views(const CalendarDate& instant) {
    if (evaluation_ != MinuteEvaluation::EveryMinute) {
        throw std::logic_error("ViewPipeline: views are kept only when every minute is evaluated");
    }
    // The reference points into held_, so it holds only until a later request swaps in another
    // slice.
    return held_.views[take(instant)];
}

const SweepFlags& ViewPipeline::flags(const CalendarDate& instant) {
    return held_.flags[take(instant)];
}

long ViewPipeline::unchangedAhead() const {
    // The argument is the next request's place in the held slice: with slices of 60, slice 2 held
    // and 130 requests handed out, it is 130 - 120 = 10.
    return heldSlice_ < 0 ? 0 : repeatsFrom(held_, handedOut_ - heldSlice_ * sliceLength_);
}

// Only the count moves here, without the lock or a look at the order; the caller keeps within what
// unchangedAhead reported.
void ViewPipeline::takeUnchanged(long requests) {
    if (requests > 0) {
        handedOut_ += requests;
        cursorBehind_ = true;
    }
}

// After requests taken without asking, the cursor and the request counter
// are brought to handedOut_ once, from the order, instead of at each one.
void ViewPipeline::catchUpCursor() {
    if (!cursorBehind_) {
        return;
    }
    cursorBehind_ = false;
    requests_.taken(order_[handedOut_ - 1]);
    // With the order used up there is no place for a cursor; take then starts a new order before
    // it reads next_.
    if (handedOut_ < order_.size()) {
        next_ = SweepCursor(order_, handedOut_);
    }
}

// Returns the request's place in held_, first waiting for its slice if another one is held.
std::size_t ViewPipeline::take(const CalendarDate& instant) {
    catchUpCursor();
    const ViewRequest request = requests_.request(instant);
    // Only this thread writes the order, so it reads it without the lock.
    if (handedOut_ >= order_.size() || !sameRequest(next_.request(), request)) {
        const std::lock_guard<std::mutex> lock(mutex_);
        restart(request);
        next_ = SweepCursor(order_);
        heldSlice_ = -1;
        handedOut_ = 0;
    }
    const long long index = handedOut_;
    const long long slice = index / sliceLength_;
    if (slice != heldSlice_) {
        std::unique_lock<std::mutex> lock(mutex_);
        // Moving this on before the wait frees the previous slice's slot, whose result was swapped
        // out earlier, for one more slice of look-ahead.
        passedSlices_ = slice;
        sliceFree_.notify_all();
        SliceSlot& slot = slots_[static_cast<std::size_t>(slice % ringSlices_)];
        const long long generation = generation_;
        resultReady_.wait(lock,
                          [&] { return slot.slice == slice && slot.generation == generation; });
        // The slot receives the buffers of the slice just finished with, for a worker to reuse.
        std::swap(held_, slot.result);
        slot.slice = -1;
        heldSlice_ = slice;
    }
    // Counted before the error is thrown, so a failed minute is also used up and the next request
    // is matched against the one after it.
    handedOut_ += 1;
    next_.advance();
    const auto place = static_cast<int>(index - slice * sliceLength_);
    // The places before failedAt are still good; from there to the slice's end each request throws
    // the stored error again.
    if (place >= held_.failedAt) {
        std::rethrow_exception(held_.error);
    }
    return static_cast<std::size_t>(place);
}

void ViewPipeline::work(WorkerBuffers& buffers) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        sliceFree_.wait(lock, [this] { return stopping_ || sliceClaimable(); });
        if (stopping_) {
            return;
        }
        const long long slice = nextSlice_;
        nextSlice_ += 1;
        const long long generation = generation_;
        // A copy, since restart may replace order_ while this slice is evaluated without the lock.
        const SweepOrder order = order_;
        lock.unlock();
        const bool done = evaluateSlice(buffers, order, slice, generation);
        lock.lock();
        if (stopping_) {
            return;
        }
        // A stale result stays in the worker's own buffers; storing it could overwrite a slot that
        // now belongs to the new order.
        if (!done || generation_ != generation) {
            continue;
        }
        SliceSlot& slot = slots_[static_cast<std::size_t>(slice % ringSlices_)];
        std::swap(slot.result, buffers.result);
        slot.slice = slice;
        slot.generation = generation;
        // One waiter at most: only the thread that takes requests waits for results.
        resultReady_.notify_one();
    }
}

bool ViewPipeline::evaluateSlice(WorkerBuffers& buffers, const SweepOrder& order, long long slice,
                                 long long generation) {
    // Read from atomics without the lock, so that the evaluator can ask in the middle of a slice
    // and stop early.
    const SliceAbandoned abandoned = [this, generation] {
        return stopping_.load() || generation_.load() != generation;
    };
    SliceEvaluator& evaluator = buffers.evaluator;
    if (evaluation_ == MinuteEvaluation::EveryMinute) {
        return evaluator.everyMinute(order, slice, buffers.result, abandoned);
    }
    // The right end first, for the worker of the next slice, which may
    // already be waiting for it.
    const SliceSpan span = sliceSpan(order, slice, sliceLength_);
    const bool hasRight = span.end < order.size();
    EvaluatedMinute right;
    if (hasRight) {
        // span.end is the first minute of the next slice, so one evaluation serves as this slice's
        // right end and the next one's left end.
        right = evaluator.boundary(order, span.end);
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!stopping_ && generation_ == generation) {
            BoundarySlot& boundary =
                boundaries_[static_cast<std::size_t>((slice + 1) % (ringSlices_ + 1))];
            boundary.slice = slice + 1;
            boundary.generation = generation;
            boundary.minute = right;
            // Workers waiting for different boundaries share this condition, so all are woken and
            // each tests its own.
            boundaryReady_.notify_all();
        }
    }
    const bool hasLeft = slice > 0;
    EvaluatedMinute left;
    if (hasLeft) {
        std::unique_lock<std::mutex> lock(mutex_);
        const BoundarySlot& boundary =
            boundaries_[static_cast<std::size_t>(slice % (ringSlices_ + 1))];
        // The wait cannot become a circle: slices are claimed in order, and the worker of the
        // slice before publishes this boundary before it waits for its own left end.
        boundaryReady_.wait(lock, [&] {
            return stopping_ || generation_ != generation ||
                   (boundary.slice == slice && boundary.generation == generation);
        });
        if (stopping_ || generation_ != generation) {
            return false;
        }
        // Copied under the lock, because the place is reused for later boundaries.
        left = boundary.minute;
    }
    return evaluator.possibleChange(order, slice, hasLeft ? &left : nullptr,
                                    hasRight ? &right : nullptr, buffers.result, abandoned);
}

// The pipeline's workers start inside its constructor, so the store has to be loaded before
// pipeline_ is built.
ParallelFlagSource::ParallelFlagSource(ConsoleSink sink, const std::string& directory, int workers,
                                       MinuteEvaluation evaluation)
    : terms_(sweepTermStore(std::move(sink), directory)), pipeline_(terms_, workers, evaluation) {}

void ParallelFlagSource::computeFlags(const CalendarDate& instant, SweepFlags& flags) {
    // Copies the flags out of the held slice; an error stored for this minute is thrown here, on
    // the caller's thread.
    flags = pipeline_.flags(instant);
}

std::unique_ptr<FlagSource> openSweepFlagSource(ConsoleSink sink, const std::string& directory) {
    const int workers = workerCountFromEnvironment();
    return std::make_unique<ParallelFlagSource>(std::move(sink), directory, workers);
}

}  // namespace vantrel
