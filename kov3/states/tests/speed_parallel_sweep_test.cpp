// SPDX-License-Identifier: GPL-3.0-or-later
// The program's sweep with the worker threads against the chained reference:
// the table files byte for byte, with one worker and with several, for whole
// months, for a sweep ended by a key, and the workers' bounded look-ahead.
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "kov3/states/parallel_flag_source.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/sweep/sweep_clock.hpp"
#include "kov3/test_support/chained_evaluation.hpp"
#include "kov3/test_support/headless_sweep.hpp"
#include "kov3/test_support/scratch_directory.hpp"
#include "kov3/test_support/test_files.hpp"

namespace vantrel {
namespace {

using testing::firstDifferingLine;
using testing::readFile;

const std::string termDirectory = SPEED_TERM_FILE_DIR;

#ifdef SPEED_SHORT_SWEEPS
// The sanitizer build: the chained reference is slow there, so each month's
// sweep is ended by a key after three days.
constexpr long long monthKeyPoll = 3 * 1440;
#else
constexpr long long monthKeyPoll = 0;  // the whole month
#endif

struct MonthCase {
    int month;
    int year;
    const char* name;
};

void PrintTo(const MonthCase& m, std::ostream* out) { *out << m.month << '/' << m.year; }

// 31 days; 29 days; the clock passing into the next year at the end.
const MonthCase monthCases[] = {
    {3, 2024, "March2024"},
    {2, 2024, "February2024"},
    {12, 2026, "December2026"},
};

struct SweptTable {
    HeadlessSweep sweep;
    std::string text;
};

SweptTable sweepInto(FlagSource& flags, int month, int year, const std::string& path,
                     long long keyPoll) {
    const HeadlessSweep sweep = sweepHeadless(flags, month, year, path, keyPoll);
    return SweptTable{sweep, readFile(path)};
}

class MonthTables : public ::testing::TestWithParam<MonthCase> {};

TEST_P(MonthTables, MatchTheChainedReferenceByteForByte) {
    const MonthCase& m = GetParam();
    ScratchDirectory directory;
    ChainedFlagSource chained({}, termDirectory);
    const SweptTable expected =
        sweepInto(chained, m.month, m.year, directory.prefix() + "chained.KOV", monthKeyPoll);
    // A table without events would show nothing about the states.
    ASSERT_NE(expected.text.find(".Tr.I."), std::string::npos);
    ASSERT_NE(expected.text.find(".Sh.E."), std::string::npos);

    for (const int workers : {1, 4}) {
        ParallelFlagSource fast({}, termDirectory, workers);
        const SweptTable table =
            sweepInto(fast, m.month, m.year, directory.prefix() + "fast.KOV", monthKeyPoll);
        EXPECT_EQ(table.sweep.end, expected.sweep.end) << workers << " workers";
        EXPECT_EQ(table.sweep.instants, expected.sweep.instants) << workers << " workers";
        EXPECT_TRUE(table.text == expected.text)
            << workers << " workers: the tables differ, "
            << firstDifferingLine(table.text, expected.text, "fast", "chained");
    }
}

INSTANTIATE_TEST_SUITE_P(Months, MonthTables, ::testing::ValuesIn(monthCases),
                         [](const ::testing::TestParamInfo<MonthCase>& monthInfo) {
                             return std::string(monthInfo.param.name);
                         });

// A key at 07:17 of day 2: the table ends after that instant with its footer,
// as the reference's does, and the workers, still ahead, are stopped and
// joined when the source goes.
TEST(ParallelSweep, SweepEndedByAKeyMatchesTheReference) {
    constexpr long long keyPoll = 1440 + 7 * 60 + 17 + 1;
    ScratchDirectory directory;
    ChainedFlagSource chained({}, termDirectory);
    const SweptTable expected =
        sweepInto(chained, 3, 2024, directory.prefix() + "chained.KOV", keyPoll);
    ASSERT_EQ(expected.sweep.end, SweepEnd::KeyPressed);

    SweptTable table{};
    {
        ParallelFlagSource fast({}, termDirectory, 6);
        table = sweepInto(fast, 3, 2024, directory.prefix() + "fast.KOV", keyPoll);
    }
    EXPECT_EQ(table.sweep.end, SweepEnd::KeyPressed);
    EXPECT_EQ(table.sweep.instants, expected.sweep.instants);
    EXPECT_TRUE(table.text == expected.text)
        << "the tables differ, "
        << firstDifferingLine(table.text, expected.text, "fast", "chained");
}

// However long the sweep waits after an instant, the workers evaluate no
// more than one block past it.
TEST(ParallelSweep, WorkersStayWithinOneBlockOfTheLastInstantHandedOut) {
    GeometryState state{TermStore{}, ArgumentStore{}};
    loadSweepTerms(state, termDirectory);
    ViewPipeline pipeline(state.terms, 4);

    constexpr int handedOut = 50;
    SweepClock clock{2024, 2, 1, 0, 0};
    pipeline.views(clockToDate(clock));
    for (int n = 1; n < handedOut; ++n) {
        pipeline.views(clockToDate(clock));
        clock.minute += 1;
        normaliseClock(clock);
    }
    // Wait until the workers have stopped evaluating (or 20 s have passed).
    long long evaluations = pipeline.evaluations();
    for (int wait = 0; wait < 200; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const long long now = pipeline.evaluations();
        if (now == evaluations && wait > 0) {
            break;
        }
        evaluations = now;
    }
    EXPECT_GE(evaluations, handedOut);
    // One more than the instants: the first instant may be evaluated twice
    // for its repeat when a slice begins with the repeat.
    EXPECT_LE(evaluations, handedOut + pipeline.lookAhead() + 1);
}

}  // namespace
}  // namespace vantrel
