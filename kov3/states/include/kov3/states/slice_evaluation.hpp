// SPDX-License-Identifier: GPL-3.0-or-later
// One slice of the sweep's order evaluated: every minute of it, or only the
// minutes the speed bound cannot prove, with the flags of every minute as the
// evaluation of every minute gives them.
#pragma once

#include <array>
#include <atomic>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "ephem/term_store.hpp"
#include "jsats/argument_store.hpp"
#include "kov3/states/instant_views.hpp"
#include "kov3/states/planet_fits.hpp"
#include "kov3/states/sweep_order.hpp"
#include "kov3/states/view_speed_bound.hpp"
#include "kov3/sweep/flag_source.hpp"

namespace vantrel {

// Which instants are evaluated: every one, or only those at which a state can
// change. With WherePossibleChange a slice's two ends are evaluated (its
// right end is the next slice's first instant, evaluated once for both); then
// for each satellite in turn, the speed bound, used forwards and backwards
// from each minute evaluated for it, gives the minutes next to it the
// satellite's flags, and a minute of what stays unproved between two of them
// (its middle, or nearer the state change between them) is evaluated for that
// satellite alone next, until every minute is proved (docs/fast-sweep.md).
// The order's first instant and its repeat are always evaluated in full.
enum class MinuteEvaluation { EveryMinute, WherePossibleChange };

// A slice's end evaluated for the proofs on both of its sides: its flags, how
// many minutes on either side provably keep each satellite's flags
// (satelliteQuietMinutes, satellite k at [k - 1]), Delta T there (seconds),
// or what its evaluation threw.
struct EvaluatedMinute {
    SweepFlags flags{};
    std::array<long, satelliteCount> quiet{};
    float deltaT = 0.0F;
    std::exception_ptr error;
};

// One slice's answers: the flags of its count instants, their views when
// they are kept, and from which of them on (failedAt, count when none) the
// sweep gets error instead.
struct SliceResult {
    std::vector<SweepFlags> flags;
    std::vector<InstantViews> views;
    int count = 0;
    int failedAt = 0;
    std::exception_ptr error;
};

// How many of the slice's answers from place on (an index into it, after
// the first) repeat the answer before place: those the sweep may take
// without asking. None at or past the first failure.
long repeatsFrom(const SliceResult& result, long long place);

// Slice number slice of the order, in slices of length instants: the order's
// indices [first, end).
struct SliceSpan {
    long long first;
    long long end;
};
SliceSpan sliceSpan(const SweepOrder& order, long long slice, int length);
long long sliceCount(const SweepOrder& order, int length);

// True when the owner wants the slice no more (a new order, or a stop).
using SliceAbandoned = std::function<bool()>;

// A thread's evaluator of slices: its own argument store and buffers, sized
// for slices of sliceLength instants when constructed (so that a memory limit
// fails the construction, not a running sweep), over a term store only read.
class SliceEvaluator {
  public:
    // Given the term store with Jupiter's and the Earth's terms (it must
    // outlive the evaluator), the speed bounds, the slice length, whether the
    // views are kept (EveryMinute only) and a counter of the evaluations, or
    // nullptr.
    SliceEvaluator(const TermStore& terms, const ViewSpeedBounds& bounds, int sliceLength,
                   bool keepViews, std::atomic<long long>* evaluations);

    // The order's instant at index (a minute after the first instant and its
    // repeat, asked for once) evaluated from a fresh argument store, as the
    // right end of one slice and the left end of the next. Keeps what it
    // throws in the result.
    EvaluatedMinute boundary(const SweepOrder& order, long long index);

    // Every instant of the slice evaluated in order; an instant asked for
    // again right after itself continues from the store its previous
    // evaluation left, any other starts from a fresh store (which gives what
    // a store left at another instant gives: every argument is recomputed,
    // and Sigma_i is written before it is read), with repeats evaluated over
    // again. Returns false when abandoned, result then incomplete.
    bool everyMinute(const SweepOrder& order, long long slice, SliceResult& result,
                     const SliceAbandoned& abandoned);

    // The slice with WherePossibleChange. left: the slice's first instant as
    // boundary gave it (nullptr for slice 0, whose first instant and repeat
    // are evaluated here); right: the next slice's first instant (nullptr
    // for the order's last slice, whose last instant is evaluated here). A
    // failed evaluation, here or at either end, has the slice evaluated
    // every minute, so that its failure is placed where that evaluation
    // places it. Returns false when abandoned.
    bool possibleChange(const SweepOrder& order, long long slice, const EvaluatedMinute* left,
                        const EvaluatedMinute* right, SliceResult& result,
                        const SliceAbandoned& abandoned);

    // The result's vectors sized for this evaluator's slices.
    SliceResult emptyResult() const;

  private:
    void evaluate(const SweepOrder& order, long long index, bool continues, InstantViews& views);
    void evaluateMinute(const SweepOrder& order, long long index, bool continues, int local);
    void evaluateSatellite(const SweepOrder& order, long long first, int local, int satellite);
    bool proveSatellite(const SweepOrder& order, long long first, int low, int high, int satellite,
                        const SliceAbandoned& abandoned);
    int nextEvaluation(int a, int b, int forward, int backward, int satellite) const;
    long reach(const SweepOrder& order, long long first, int from, int direction, int limit,
               int satellite) const;

    const TermStore& terms_;
    const ViewSpeedBounds bounds_;
    const int sliceLength_;
    const bool keepViews_;
    std::atomic<long long>* evaluations_;
    ArgumentStore arguments_;
    // The worker's fits of the planets, which the views take only where
    // their flags are proved to be the full evaluation's (flagViews).
    PlanetFits fits_;
    InstantViews scratch_{};
    // Per place in the slice (its right end included): the minutes evaluated
    // or proved so far, and the evaluated ones' quiet minutes per satellite
    // and Delta T; the work shared by the satellites evaluated alone there,
    // and the views of a full evaluation there, each with whether it is made.
    std::vector<SweepFlags> flags_;
    std::vector<std::array<long, satelliteCount>> quiet_;
    std::vector<float> deltaT_;
    std::vector<InstantBasis> bases_;
    std::vector<char> basisMade_;
    std::vector<InstantViews> fullViews_;
    std::vector<char> fullMade_;
    std::vector<std::pair<int, int>> gaps_;
};

}  // namespace vantrel
