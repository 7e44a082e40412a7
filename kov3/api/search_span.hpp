// SPDX-License-Identifier: GPL-3.0-or-later
// The span of a search: its checks and the calendar months it touches.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace vantrel {

struct SpanMonth {
    int year;
    int month;  // 1 to 12
};

// The years a model covers, both included.
struct YearRange {
    int first;
    int last;
};

// Throws vantrel::error (input) naming the instants unless begin < end and
// the first and the last second of [begin, end) lie in the years given.
// what names the search in the message ("the events", "the mutual events").
void checkSpan(std::chrono::sys_seconds begin, std::chrono::sys_seconds end, const YearRange& years,
               const std::string& what);

// The calendar months (UTC) holding a second of [begin, end), in order.
std::vector<SpanMonth> spanMonths(std::chrono::sys_seconds begin, std::chrono::sys_seconds end);

}  // namespace vantrel
