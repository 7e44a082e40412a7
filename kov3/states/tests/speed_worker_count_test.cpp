// SPDX-License-Identifier: GPL-3.0-or-later
// The number of worker threads from VANTREL_THREADS and the machine's cores.
#include "kov3/states/worker_count.hpp"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "kov3/states/parallel_flag_source.hpp"

namespace vantrel {
namespace {

struct CountCase {
    const char* text;  // the variable's value; nullptr: not set
    unsigned cores;    // as hardware_concurrency reports them
    int expected;      // 0: WorkerCountError
};

const CountCase countCases[] = {
    {nullptr, 15, 15},  // unset: one worker per core
    {nullptr, 0, 1},    // the core count unknown
    {nullptr, 4096, maxWorkerCount},
    {"1", 15, 1},
    {"2", 15, 2},
    {"64", 15, 64},  // more workers than cores may be asked for
    {"007", 15, 7},
    {"1024", 15, 1024},
    {"1025", 15, 0},
    {"99999999999999999999", 15, 0},  // would overflow an int
    {"0", 15, 0},
    {"-3", 15, 0},
    {"+3", 15, 0},
    {"", 15, 0},
    {" 4", 15, 0},
    {"4 ", 15, 0},
    {"4x", 15, 0},
    {"four", 15, 0},
    {"2.5", 15, 0},
};

TEST(WorkerCount, FromTheVariableOrTheCores) {
    for (const CountCase& c : countCases) {
        const std::string shown = c.text == nullptr ? "(unset)" : '"' + std::string(c.text) + '"';
        if (c.expected > 0) {
            EXPECT_EQ(workerCountFrom(c.text, c.cores), c.expected) << shown;
            continue;
        }
        try {
            workerCountFrom(c.text, c.cores);
            ADD_FAILURE() << shown << " was accepted";
        } catch (const WorkerCountError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(std::string("VANTREL_THREADS=\"") + c.text + '"'),
                      std::string::npos)
                << message;
            EXPECT_NE(message.find("1 to 1024"), std::string::npos) << message;
        }
    }
}

// A bad value is reported before the term files are looked at (the directory
// here has none).
TEST(WorkerCount, BadValueStopsTheProgramSourceBeforeTheTermFiles) {
    ASSERT_EQ(setenv(workerCountVariable, "0", 1), 0);
    EXPECT_THROW(openSweepFlagSource({}, "/nonexistent-vantrel-directory/"), WorkerCountError);
    ASSERT_EQ(unsetenv(workerCountVariable), 0);
}

}  // namespace
}  // namespace vantrel
