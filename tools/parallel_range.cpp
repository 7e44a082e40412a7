// SPDX-License-Identifier: GPL-3.0-or-later
// Contiguous ranges of indexes handed to worker threads.
#include "tools/parallel_range.hpp"

#include <algorithm>
#include <thread>
#include <vector>

namespace vantrel {
namespace {

// Splits the indexes 0 to n - 1 into contiguous ranges, gives each non-empty range its own thread
// and returns when the last has finished.
constexpr unsigned maxWorkers = 8;

}  // namespace

void forEachRange(std::size_t n,
                  const std::function<void(std::size_t first, std::size_t last)>& work) {
    // hardware_concurrency may return 0; the clamp makes that 1.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, maxWorkers);
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        // For n = 10 and 4 workers: 0-2, 2-5, 5-7, 7-10.
        const std::size_t first = n * w / workers;
        const std::size_t last = n * (w + 1) / workers;
        if (first < last) {
            threads.emplace_back(work, first, last);
        }
    }
    for (auto& thread : threads) {
        thread.join();
    }
}

}  // namespace vantrel
