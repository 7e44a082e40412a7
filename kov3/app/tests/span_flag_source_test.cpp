// SPDX-License-Identifier: GPL-3.0-or-later
// A list's sweep of part of a month: the same events in the part as the
// month's whole sweep, from the shipped term files and the program's workers.
#include <gtest/gtest.h>

#include <tuple>

#include "kov3/app/month_table.hpp"
#include "kov3/model/span_flag_source.hpp"
#include "kov3/states/parallel_flag_source.hpp"

namespace vantrel {
namespace {

long minuteSecond(const SweptEvent& e) {
    return ((e.day - 1) * 1440L + e.hour * 60L + e.minute) * 60L;
}

auto fields(const SweptEvent& e) {
    return std::tuple(e.day, e.hour, e.minute, e.satellite, static_cast<int>(e.kind));
}

std::vector<SweptEvent> sweep(FlagSource& source, int month, int year) {
    bool stopped = false;
    std::vector<SweptEvent> events = sweepMonthEvents(source, month, year, stopped);
    EXPECT_FALSE(stopped);
    return events;
}

TEST(SpanFlagSource, FindsTheWholeSweepsEventsOfItsMinutes) {
    struct Case {
        int month;
        int year;
        std::optional<long> first;  // seconds of the month
        std::optional<long> last;
    };
    // Cuts at both ends, at one end only, with the skipping workers (two of
    // them, so that the cut starts the workers' order afresh mid-slice).
    const Case cases[] = {
        {3, 2024, 9 * 86400L + 13 * 3600L + 7 * 60L, 20 * 86400L + 5 * 3600L},
        {2, 2024, 28 * 86400L + 22 * 3600L + 58 * 60L, std::nullopt},
        {1, 2027, std::nullopt, 86400L + 2 * 60L},
    };
    for (const Case& c : cases) {
        ParallelFlagSource whole([](const std::string&) {}, KOV3_TERM_FILE_DIR "/", 2);
        ParallelFlagSource part([](const std::string&) {}, KOV3_TERM_FILE_DIR "/", 2);
        SpanFlagSource cut(part, c.year, c.month, c.first, c.last);
        std::vector<SweptEvent> expected;
        for (const SweptEvent& e : sweep(whole, c.month, c.year)) {
            const long at = minuteSecond(e);
            if ((!c.first || at > *c.first) && (!c.last || at <= *c.last)) {
                expected.push_back(e);
            }
        }
        // The sweep through the cut source, and the span's own sweep that
        // steps through the cut's minutes only.
        ParallelFlagSource stepped([](const std::string&) {}, KOV3_TERM_FILE_DIR "/", 2);
        const std::optional<std::vector<SweptEvent>> spanSwept =
            sweptSpanEvents(stepped, c.year, c.month, {c.first, c.last}, [] { return false; });
        ASSERT_TRUE(spanSwept);
        for (const std::vector<SweptEvent>& found : {sweep(cut, c.month, c.year), *spanSwept}) {
            ASSERT_EQ(found.size(), expected.size()) << c.month << "/" << c.year;
            ASSERT_FALSE(found.empty());
            for (std::size_t i = 0; i < found.size(); ++i) {
                EXPECT_EQ(fields(found[i]), fields(expected[i])) << c.month << "/" << c.year;
            }
        }
    }
}

TEST(SpanFlagSource, SpanSweepStopsWhenAsked) {
    ParallelFlagSource source([](const std::string&) {}, KOV3_TERM_FILE_DIR "/", 1);
    int asked = 0;
    const auto stopOnThird = [&] { return ++asked >= 3; };
    EXPECT_FALSE(sweptSpanEvents(source, 2024, 3, {3600L, 7200L}, stopOnThird));
    EXPECT_EQ(asked, 3);
}

TEST(SpanFlagSource, SweptMinutesCoverTheSpansEventsAndCutOnlyInsideTheMonth) {
    const long month = 31 * 86400L;
    struct Case {
        long begin;
        long end;
        std::optional<long> first;
        std::optional<long> last;
    };
    const Case cases[] = {
        // The month's last hour (local days ahead of UT), its first hours
        // less one (behind), or a span from its second day on past its end.
        {month - 3600L, month, month - 3600L - 120L, std::nullopt},
        {-3600L, month - 3600L, std::nullopt, month - 3600L + 120L},
        {82800L, month + 7200L, 82800L - 120L, std::nullopt},
        // A begin or end within a minute: the minute before it, or the one after.
        {82830L, 90030L, 82800L - 120L, 90000L + 120L},
        // Within the month's first two minutes or its last minute: no cut.
        {120L, month - 61L, std::nullopt, std::nullopt},
        {239L, month - 300L, std::nullopt, month - 300L + 120L},
        {240L, month - 181L, 120L, month - 120L},
    };
    for (const Case& c : cases) {
        const SweptMinutes minutes = sweptMinutesOfSpan(c.begin, c.end, month);
        EXPECT_EQ(minutes.firstSecond, c.first) << c.begin << " " << c.end;
        EXPECT_EQ(minutes.lastSecond, c.last) << c.begin << " " << c.end;
    }
}

}  // namespace
}  // namespace vantrel
