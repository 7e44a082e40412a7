// SPDX-License-Identifier: GPL-3.0-or-later
// The instants the month sweep asks for, in its order, as the sources that
// evaluate ahead of the sweep expect them.
#pragma once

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

// True when the two instants are the same to the bit.
bool sameInstant(const CalendarDate& a, const CalendarDate& b);
bool sameRequest(const ViewRequest& a, const ViewRequest& b);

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

  private:
    ViewRequest first_{};
    bool firstRepeated_ = false;
    SweepClock clock_{};  // showing the first instant
    long long size_ = 0;
};

// The requests of a run of instants asked for one after the other: each
// instant with the number of times it was asked for just before.
class RequestCounter {
  public:
    ViewRequest request(const CalendarDate& instant);

  private:
    bool asked_ = false;
    ViewRequest last_{};
};

}  // namespace vantrel
