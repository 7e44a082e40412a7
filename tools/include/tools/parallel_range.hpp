// SPDX-License-Identifier: GPL-3.0-or-later
// Work on the indexes 0 to n - 1 shared out in contiguous ranges over up to
// eight threads.
#pragma once

#include <cstddef>
#include <functional>

namespace vantrel {

// Calls work(first, last) for disjoint ranges covering 0 to n - 1, in
// parallel; returns when all have finished.
void forEachRange(std::size_t n,
                  const std::function<void(std::size_t first, std::size_t last)>& work);

}  // namespace vantrel
