// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor the sources follow an order with gives the order's own requests,
// bit for bit, stepping its clock where the order works each one out from its
// index.
#include <string>

#include <gtest/gtest.h>

#include "kov3/states/sweep_order.hpp"
#include "kov3/sweep/sweep_clock.hpp"

namespace vantrel {
namespace {

// Orders from a month's start (its first instant asked for twice), from the
// middle of a day, from a repeated request, and from the last minutes of a
// leap February, a December and the dialogue's last month. A cursor placed
// at an index (as a source places it after minutes taken without asking)
// stands where the stepped one stands: the same request there and after one
// more step.
TEST(SweepOrder, CursorGivesTheOrdersRequests) {
    struct Start {
        SweepClock clock;
        int repeat;
    };
    const Start starts[] = {{{2024, 3, 1, 0, 0}, 0},   {{2024, 3, 3, 10, 0}, 0},
                            {{1977, 11, 5, 7, 59}, 2}, {{2000, 2, 29, 23, 50}, 0},
                            {{1619, 12, 31, 0, 0}, 0}, {{9999, 12, 1, 0, 0}, 0}};
    for (const Start& start : starts) {
        const SweepOrder order(ViewRequest{clockToDate(start.clock), start.repeat});
        SweepCursor cursor(order);
        for (long long index = 0; index < order.size(); ++index) {
            const ViewRequest expected = order[index];
            ASSERT_TRUE(sameRequest(cursor.request(), expected))
                << start.clock.year << "-" << start.clock.month << "-" << start.clock.day
                << ", index " << index;
            SweepCursor placed(order, index);
            ASSERT_TRUE(sameRequest(placed.request(), expected)) << "placed at index " << index;
            if (index + 1 < order.size()) {
                placed.advance();
                ASSERT_TRUE(sameRequest(placed.request(), order[index + 1]))
                    << "placed at index " << index << " and stepped";
            }
            cursor.advance();
        }
    }
}

}  // namespace
}  // namespace vantrel
