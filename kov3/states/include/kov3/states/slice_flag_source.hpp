// SPDX-License-Identifier: GPL-3.0-or-later
// The month sweep's satellite flags evaluated in the sweep's own thread, a
// slice at a time, from a term store that the months of a catalogue share.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "ephem/term_store.hpp"
#include "kov3/states/slice_evaluation.hpp"
#include "kov3/states/sweep_order.hpp"
#include "kov3/sweep/flag_source.hpp"

namespace vantrel {

// A term store holding Jupiter's and then the Earth's terms from directory +
// "planets.ndx" / "planets.dat" (empty: the working directory), its console
// lines to sink. Throws TermFileError naming the file and the fault.
TermStore sweepTermStore(ConsoleSink sink, const std::string& directory);

// The flags ViewPipeline gives, bit for bit, with no worker thread: when the
// sweep reaches a slice's first instant the whole slice is evaluated (with
// WherePossibleChange, its right end kept as the next slice's left end).
class SliceFlagSource : public FlagSource {
  public:
    // Given the term store with Jupiter's and the Earth's terms (only read; it
    // must outlive the source) and which instants are evaluated.
    explicit SliceFlagSource(const TermStore& terms,
                             MinuteEvaluation evaluation = MinuteEvaluation::WherePossibleChange);

    // The satellites' flags at the instant, as ParallelFlagSource gives them
    // when asked for the same instants in the same order; rethrows what the
    // evaluation of this instant, or of an earlier one of its slice, threw.
    void computeFlags(const CalendarDate& instant, SweepFlags& flags) override;
    // The next requests whose flags in the held slice are the ones given
    // last, and their taking without asking.
    long unchangedAhead() const override;
    void takeUnchanged(long calls) override;

    long long evaluations() const { return evaluations_.load(); }

  private:
    void evaluateSlice(long long slice);

    const MinuteEvaluation evaluation_;
    const int sliceLength_;
    std::atomic<long long> evaluations_{0};
    SliceEvaluator evaluator_;
    SliceResult held_;
    RequestCounter requests_;
    SweepOrder order_;
    // The order's request at handedOut_, the next one expected.
    SweepCursor next_;
    long long handedOut_ = 0;
    long long heldSlice_ = -1;
    // Requests were taken without asking since next_ and requests_ were last
    // brought to handedOut_.
    bool cursorBehind_ = false;
    // The held slice's right end, the next slice's left end.
    EvaluatedMinute rightEnd_;
};

// The term files read once for a catalogue, and a SliceFlagSource on them for
// each month.
class SharedTermMonthSources : public MonthFlagSources {
  public:
    // Loads Jupiter's and the Earth's terms from directory + "planets.ndx" and
    // "planets.dat" (empty: the working directory); the store's console lines
    // go to sink. Throws TermFileError naming the file and the fault.
    SharedTermMonthSources(ConsoleSink sink, const std::string& directory);
    std::unique_ptr<FlagSource> open() const override;

  private:
    TermStore terms_;
};

}  // namespace vantrel
