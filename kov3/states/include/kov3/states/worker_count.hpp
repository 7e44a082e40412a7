// SPDX-License-Identifier: GPL-3.0-or-later
// How many worker threads evaluate the month sweep's instants.
#pragma once

#include <stdexcept>
#include <string>

namespace vantrel {

// The environment variable that sets the number of worker threads.
inline constexpr const char* workerCountVariable = "VANTREL_THREADS";
// The most worker threads the variable may ask for.
inline constexpr int maxWorkerCount = 1024;

// VANTREL_THREADS holds something other than a whole number of workers from
// 1 to maxWorkerCount, or the workers it asks for could not be started; the
// message names the variable, its value and the rule, or the cause.
class WorkerCountError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Given the variable's text (nullptr when it is not set) and the machine's
// core count as std::thread::hardware_concurrency reports it (0: unknown).
// Returns the number of workers: the variable's value when it is set, else
// the core count, at least 1. The value must be decimal digits only (no sign,
// no blanks) giving 1 to maxWorkerCount; anything else, the empty text
// included, throws WorkerCountError.
int workerCountFrom(const char* variableText, unsigned hardwareCores);

// workerCountFrom with the process's VANTREL_THREADS and the machine's cores.
// Throws WorkerCountError.
int workerCountFromEnvironment();

}  // namespace vantrel
