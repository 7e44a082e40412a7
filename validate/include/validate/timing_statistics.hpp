// SPDX-License-Identifier: GPL-3.0-or-later
// Summaries of timing differences in seconds.
#pragma once

#include <vector>

namespace vantrel {

struct TimingSummary {
    int count = 0;
    double median = 0;         // s
    double minimum = 0;        // s
    double maximum = 0;        // s
    double worstAbsolute = 0;  // largest |difference|, s
    double within60 = 0;       // share with |difference| <= 60 s
    double within120 = 0;      // share with |difference| <= 120 s
    double firstMinute = 0;    // share in [0, 60): the minute the table should give
};

// Given differences in seconds (any order). An empty list gives count 0 and
// zero figures.
TimingSummary summarizeTiming(std::vector<double> differences);

}  // namespace vantrel
