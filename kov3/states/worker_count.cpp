// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/states/worker_count.hpp"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace vantrel {
namespace {

// Settles the number of worker threads, from the environment variable's text when it is set and
// from the core count when it is not. Malformed text ends in a WorkerCountError that quotes it,
// never in a silent default.
[[noreturn]] void rejectWorkerCount(std::string_view text) {
    throw WorkerCountError(std::string(workerCountVariable) + "=\"" + std::string(text) +
                           "\" is not a number of worker threads: give a whole number from 1 "
                           "to " +
                           std::to_string(maxWorkerCount) + ", or leave it unset for one per core");
}

}  // namespace

int workerCountFrom(const char* variableText, unsigned hardwareCores) {
    if (variableText == nullptr) {
        const unsigned cores = std::min(hardwareCores, static_cast<unsigned>(maxWorkerCount));
        // hardware_concurrency may return 0 when the count is unknown; one worker then runs.
        return cores == 0 ? 1 : static_cast<int>(cores);
    }
    const std::string_view text(variableText);
    if (text.empty()) {
        rejectWorkerCount(text);
    }
    int count = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            rejectWorkerCount(text);
        }
        count = count * 10 + (c - '0');
        // Checked after each digit, so a long run of digits is rejected before count can overflow.
        if (count > maxWorkerCount) {
            rejectWorkerCount(text);
        }
    }
    // Catches "0" and "000", which pass the digit loop.
    if (count < 1) {
        rejectWorkerCount(text);
    }
    return count;
}

int workerCountFromEnvironment() {
    return workerCountFrom(std::getenv(workerCountVariable), std::thread::hardware_concurrency());
}

}  // namespace vantrel
