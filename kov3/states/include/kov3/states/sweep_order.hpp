// SPDX-License-Identifier: GPL-3.0-or-later
// The instants the month sweep asks for, in its order, as the sources that
// evaluate ahead of the sweep expect them.
#pragma once

#include <bit>
#include <cstdint>

#include "ephem/shared_types.hpp"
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

// True when the two instants are the same to the bit. Inline: the sources
// compare each minute's request with the one their order expects.
inline bool sameInstant(const CalendarDate& a, const CalendarDate& b) {
    return a.year == b.year && a.month == b.month &&
           std::bit_cast<uint64_t>(a.day) == std::bit_cast<uint64_t>(b.day);
}
inline bool sameRequest(const ViewRequest& a, const ViewRequest& b) {
    return sameInstant(a.instant, b.instant) && a.repeat == b.repeat;
}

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
    // The first index from which the order's instants are consecutive whole
    // minutes: 1 when the first instant is asked for twice, else 0.
    long long firstMinuteIndex() const { return firstRepeated_ ? 1 : 0; }

    // The clock showing the first instant (a default clock where the first
    // instant is not one the clock shows, and the order holds only it).
    const SweepClock& firstClock() const { return clock_; }
    // The clock showing the instant at the index (below the order's size).
    SweepClock clockAt(long long index) const;

  private:
    ViewRequest first_{};
    bool firstRepeated_ = false;
    SweepClock clock_{};  // showing the first instant
    long long size_ = 0;
};

// An order's requests one index after the other, each consecutive minute
// worked out from the one before by one step of the clock, as the sweep steps
// its own, instead of from its index: operator[]'s requests, bit for bit, for
// a fraction of the work.
class SweepCursor {
  public:
    SweepCursor() = default;
    // At index 0 of the order.
    explicit SweepCursor(const SweepOrder& order);
    // At the index of the order (below its size), its clock worked out from
    // the index: the cursor that many advances from index 0 gives.
    SweepCursor(const SweepOrder& order, long long index);
    // The order's request at the cursor's index; only while that index is
    // below the order's size.
    const ViewRequest& request() const { return request_; }
    // To the next index.
    void advance();

  private:
    ViewRequest first_{};
    long long firstMinuteIndex_ = 0;
    long long index_ = 0;
    SweepClock clock_{};
    ViewRequest request_{};
};

// The requests of a run of instants asked for one after the other: each
// instant with the number of times it was asked for just before.
class RequestCounter {
  public:
    ViewRequest request(const CalendarDate& instant) {
        const int repeat = asked_ && sameInstant(last_.instant, instant) ? last_.repeat + 1 : 0;
        asked_ = true;
        last_ = ViewRequest{instant, repeat};
        return last_;
    }
    // The last request was this one, taken without being asked for.
    void taken(const ViewRequest& request) {
        asked_ = true;
        last_ = request;
    }

  private:
    bool asked_ = false;
    ViewRequest last_{};
};

}  // namespace vantrel
