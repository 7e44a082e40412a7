// SPDX-License-Identifier: GPL-3.0-or-later
// Median, extremes and shares of a list of timing differences.
#include "validate/timing_statistics.hpp"

#include <algorithm>
#include <cmath>

namespace vantrel {
namespace {

// Seconds that carrying whole minutes through Julian Days can leave on a
// difference: a table minute 60 s after a listed minute must count as 60 s.
constexpr double roundingSlack = 1e-3;

}  // namespace

TimingSummary summarizeTiming(std::vector<double> differences) {
    TimingSummary s;
    if (differences.empty())
        return s;
    std::sort(differences.begin(), differences.end());
    const std::size_t n = differences.size();
    s.count = static_cast<int>(n);
    s.median =
        n % 2 == 1 ? differences[n / 2] : 0.5 * (differences[n / 2 - 1] + differences[n / 2]);
    s.minimum = differences.front();
    s.maximum = differences.back();
    int in60 = 0, in120 = 0, first = 0;
    for (double d : differences) {
        s.worstAbsolute = std::max(s.worstAbsolute, std::abs(d));
        in60 += std::abs(d) <= 60.0 + roundingSlack ? 1 : 0;
        in120 += std::abs(d) <= 120.0 + roundingSlack ? 1 : 0;
        first += d >= -roundingSlack && d < 60.0 ? 1 : 0;
    }
    const auto share = [n](int k) { return static_cast<double>(k) / static_cast<double>(n); };
    s.within60 = share(in60);
    s.within120 = share(in120);
    s.firstMinute = share(first);
    return s;
}

}  // namespace vantrel
