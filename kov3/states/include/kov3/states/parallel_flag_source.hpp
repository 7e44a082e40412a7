// SPDX-License-Identifier: GPL-3.0-or-later
// The month sweep's satellite flags computed by worker threads ahead of the
// sweep, each worker with its own argument store, with the results the
// one-thread evaluation gives bit for bit.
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
#include "kov3/states/view_speed_bound.hpp"
#include "kov3/sweep/flag_source.hpp"
#include "kov3/sweep/sweep_clock.hpp"

namespace vantrel {

// An instant the sweep asks for, and how many times in a row it was asked for
// just before (0 for a new instant). The sweep asks for its first instant
// twice, and the second evaluation continues from the argument store the first
// one left, so the two can differ.
struct ViewRequest {
    CalendarDate instant;
    int repeat;
};

// Which instants the workers evaluate: every one, or only those at which a
// state can change. With WherePossibleChange a worker evaluates the first
// instant of its slice, then skips the minutes that quietMinutes proves to
// keep the states (Delta T checked across them, never past the slice) and
// gives each skipped minute the flags of the minute evaluated before it; an
// instant asked for again, and the one before it, are always evaluated.
enum class MinuteEvaluation { EveryMinute, WherePossibleChange };

// The instants the sweep will ask for after a request, worked out when asked
// instead of held: the request; at 00:00 of day 1 the same instant once more,
// as a new sweep asks for it; then each minute to the end of the month,
// stepped as the sweep steps its clock. An instant the clock cannot show has
// nothing after it.
class SweepOrder {
  public:
    SweepOrder() = default;
    explicit SweepOrder(const ViewRequest& request);
    long long size() const { return size_; }
    ViewRequest operator[](long long index) const;

  private:
    ViewRequest first_{};
    bool firstRepeated_ = false;
    SweepClock clock_{};  // showing the first instant
    long long size_ = 0;
};

// The views of the instants the sweep asks for, evaluated by worker threads
// ahead of it in the order the sweep will ask for them. A new request at 00:00
// of day 1 is a sweep's start: that instant, the same instant once more, then
// every minute to the end of its month; a new request at another minute is
// followed by the minutes to the end of its month. The workers take the order
// in slices of sliceLength() instants and run at most lookAhead() instants (one
// block) ahead of the instant last handed out. The caller wakes the workers
// once a slice, and a worker the caller once a slice. A request out of that order
// starts a new order from it, and the evaluations of the old one are dropped.
class ViewPipeline {
  public:
    // Slice lengths: every minute evaluated, and only the minutes of a
    // possible change (each slice starts with a full evaluation).
    static constexpr int everyMinuteSlice = 64;
    static constexpr int possibleChangeSlice = static_cast<int>(maxQuietMinutes);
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

    int sliceLength() const { return sliceLength_; }
    int workers() const { return static_cast<int>(threads_.size()); }
    // The most instants the workers evaluate past the one last handed out.
    int lookAhead() const { return lookAhead_; }
    // How many times the workers have evaluated an instant so far.
    long long evaluations() const { return evaluations_.load(); }

  private:
    // One instant's views in the ring of results; index is its place in the
    // order, -1 while the slot holds nothing of the current order.
    struct Result {
        long long index = -1;
        InstantViews views{};
        SweepFlags flags{};
        std::exception_ptr error;
    };

    // A worker's buffers of one slice, allocated before its thread starts,
    // so that a memory limit fails the start and not a running thread.
    struct WorkerBuffers {
        std::vector<ViewRequest> slice;
        std::vector<InstantViews> views;
        std::vector<SweepFlags> flags;
    };

    const Result& take(const CalendarDate& instant);
    void work(WorkerBuffers& buffers);
    bool sliceClaimable() const;
    void restart(const ViewRequest& request);
    void stopWorkers();

    const TermStore& terms_;
    const MinuteEvaluation evaluation_;
    const ViewSpeedBounds bounds_;
    const int sliceLength_;
    const int lookAhead_;

    std::mutex mutex_;
    std::condition_variable sliceFree_;     // workers wait for a slice to take
    std::condition_variable resultReady_;   // the caller waits for its instant
    SweepOrder order_;                      // the instants in the order expected
    std::vector<Result> results_;           // ring of lookAhead_ results
    long long nextSlice_ = 0;               // order index of the next slice's first instant
    long long handedOut_ = 0;               // instants of the order handed out so far
    std::atomic<long long> generation_{0};  // counts the orders started
    std::atomic<bool> stopping_{false};
    std::atomic<long long> evaluations_{0};

    // The caller's side: the last instant asked for and its repeat count.
    bool asked_ = false;
    ViewRequest lastRequest_{};
    Result current_{};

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

    int workers() const { return pipeline_.workers(); }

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
