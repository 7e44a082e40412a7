// SPDX-License-Identifier: GPL-3.0-or-later
// The month sweep's satellite flags computed by worker threads ahead of the
// sweep, each worker with its own argument store, with the results the
// one-thread evaluation of every minute gives bit for bit.
#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ephem/shared_types.hpp"
#include "ephem/term_store.hpp"
#include "kov3/states/instant_views.hpp"
#include "kov3/states/slice_evaluation.hpp"
#include "kov3/states/sweep_order.hpp"
#include "kov3/states/view_speed_bound.hpp"
#include "kov3/sweep/flag_source.hpp"
#include "kov3/sweep/sweep_clock.hpp"

namespace vantrel {

// The views of the instants the sweep asks for, evaluated by worker threads
// ahead of it in the order the sweep will ask for them (SweepOrder). The
// workers take the order in slices of sliceLength() instants and run at most
// lookAhead() instants (one block) ahead of the slice last handed out; the
// caller takes a slice's answers under one lock and hands out its instants
// without locking. With WherePossibleChange a worker evaluates its slice's
// right end first and leaves it for the worker of the next slice, which
// takes it as its left end. A request out of the order starts a new order
// from it, and the evaluations of the old one are dropped.
class ViewPipeline {
  public:
    // Slice lengths: every minute evaluated, and only the minutes of a
    // possible change (an evaluated minute proves at most maxQuietMinutes on
    // each side, so that two ends of a quiet slice prove all of it).
    static constexpr int everyMinuteSlice = 64;
    static constexpr int possibleChangeSlice = 2 * static_cast<int>(maxQuietMinutes);
    // The block of look-ahead, in slices per worker.
    static constexpr int slicesPerWorker = 2;

    // Given the term store with Jupiter's and the Earth's terms (only read; it
    // must outlive the pipeline), the number of workers, 1 or more, and which
    // instants they evaluate. Starts the workers, which wait for the first
    // request.
    ViewPipeline(const TermStore& terms, int workers,
                 MinuteEvaluation evaluation = MinuteEvaluation::EveryMinute);
    // Stops the workers after the instant each one is on and joins them.
    ~ViewPipeline();
    ViewPipeline(const ViewPipeline&) = delete;
    ViewPipeline& operator=(const ViewPipeline&) = delete;

    // The views at a UT instant, bit for bit what one argument store gives
    // with flagViews called for the instants in the order they are asked
    // for (their flags those of instantViews). Waits until a worker has
    // them. Rethrows what the worker's evaluation of this instant, or of an
    // earlier instant of its slice, threw. Call from one thread only. The
    // reference stays valid until the next call.
    // Throws std::logic_error with WherePossibleChange, which keeps no views.
    const InstantViews& views(const CalendarDate& instant);
    // The states at the instant, as flagsFromInstantViews gives them from the
    // views above, in either evaluation; the same waiting and errors.
    const SweepFlags& flags(const CalendarDate& instant);
    // The next requests of the order whose flags are known to be the ones
    // flags() gave last, and their taking without asking: what FlagSource's
    // unchangedAhead and takeUnchanged do. Only from the thread that calls
    // flags().
    long unchangedAhead() const;
    void takeUnchanged(long requests);

    int sliceLength() const { return sliceLength_; }
    int workers() const { return static_cast<int>(threads_.size()); }
    // The most instants the workers evaluate past the slice last handed out.
    int lookAhead() const { return sliceLength_ * ringSlices_; }
    // How many times the workers have evaluated an instant so far.
    long long evaluations() const { return evaluations_.load(); }

  private:
    // A slice's answers in the ring; slice is its number in the order of
    // generation, -1 while the slot holds nothing.
    struct SliceSlot {
        long long slice = -1;
        long long generation = -1;
        SliceResult result;
    };
    // A slice's first instant evaluated by the worker of the slice before.
    struct BoundarySlot {
        long long slice = -1;
        long long generation = -1;
        EvaluatedMinute minute;
    };
    // A worker's evaluator and result buffers, allocated before its thread
    // starts, so that a memory limit fails the start and not a running
    // thread.
    struct WorkerBuffers {
        SliceEvaluator evaluator;
        SliceResult result;
    };

    std::size_t take(const CalendarDate& instant);
    void catchUpCursor();
    void work(WorkerBuffers& buffers);
    bool evaluateSlice(WorkerBuffers& buffers, const SweepOrder& order, long long slice,
                       long long generation);
    bool sliceClaimable() const;
    void restart(const ViewRequest& request);
    void stopWorkers();

    const TermStore& terms_;
    const MinuteEvaluation evaluation_;
    const ViewSpeedBounds bounds_;
    const int sliceLength_;
    const int ringSlices_;

    std::mutex mutex_;
    std::condition_variable sliceFree_;      // workers wait for a slice to take
    std::condition_variable boundaryReady_;  // workers wait for their slice's left end
    std::condition_variable resultReady_;    // the caller waits for its slice
    SweepOrder order_;                       // the instants in the order expected
    std::vector<SliceSlot> slots_;           // ring of ringSlices_ slices' answers
    std::vector<BoundarySlot> boundaries_;   // ring of ringSlices_ + 1 left ends
    long long nextSlice_ = 0;                // the next slice to take
    long long passedSlices_ = 0;             // slices the caller has gone past
    std::atomic<long long> generation_{0};   // counts the orders started
    std::atomic<bool> stopping_{false};
    std::atomic<long long> evaluations_{0};

    // The caller's side: the instants asked for, the order's next index and
    // the slice in hand.
    RequestCounter requests_;
    SweepCursor next_;  // the order's request at handedOut_
    long long handedOut_ = 0;
    long long heldSlice_ = -1;
    // Requests were taken without asking since the cursor and the request
    // counter were last brought to handedOut_.
    bool cursorBehind_ = false;
    SliceResult held_;
    InstantViews currentViews_{};

    std::vector<WorkerBuffers> buffers_;
    std::vector<std::thread> threads_;
};

// The satellites' flags from the worker threads' views.
class ParallelFlagSource : public FlagSource {
  public:
    // Loads Jupiter's and the Earth's terms once from directory + "planets.ndx"
    // and "planets.dat" (empty: the working directory), as the one-thread
    // source does, and starts the workers (1 or more). The store's console
    // lines go to sink. Throws TermFileError naming the file and the fault.
    ParallelFlagSource(ConsoleSink sink, const std::string& directory, int workers,
                       MinuteEvaluation evaluation = MinuteEvaluation::WherePossibleChange);

    // For k = 1 to 4: the satellite's views at the instant rounded to single
    // precision and reduced to its flags; the same flags as the one-thread
    // source gives when asked for the same instants in the same order.
    void computeFlags(const CalendarDate& instant, SweepFlags& flags) override;
    long unchangedAhead() const override { return pipeline_.unchangedAhead(); }
    void takeUnchanged(long calls) override { pipeline_.takeUnchanged(calls); }

    int workers() const { return pipeline_.workers(); }
    long long evaluations() const { return pipeline_.evaluations(); }

  private:
    TermStore terms_;
    ViewPipeline pipeline_;
};

// The program's source of flags: a ParallelFlagSource with as many workers as
// VANTREL_THREADS asks for, or one per core. The variable is checked before the
// term files are read. Throws WorkerCountError for a bad VANTREL_THREADS and
// TermFileError for the term files.
std::unique_ptr<FlagSource> openSweepFlagSource(ConsoleSink sink, const std::string& directory);

}  // namespace vantrel
