// SPDX-License-Identifier: GPL-3.0-or-later
// The month comparison on small hand-made tables against hand-made reference
// changes: pairs, missing and extra events, the hold-back rule, the edges.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "validate/event_table_reader.hpp"
#include "validate/month_comparison.hpp"
#include "validate/validation_run.hpp"

namespace vantrel {
namespace {

constexpr double second = 1.0 / 86400.0;

// A table of March 1998 with the given event lines under the given days.
struct TableLine {
    int day;
    const char* line;
};

std::vector<TimedEvent> marchTable(const std::vector<TableLine>& lines) {
    std::string text = "\r\nVantrel for Mar 1998\r\n\r\n";
    for (int day = 1; day <= 31; ++day) {
        text += std::string("Mar. ") + (day < 10 ? " " : "") + std::to_string(day) + "\r\n";
        for (const TableLine& l : lines)
            if (l.day == day)
                text += std::string(l.line) + "\r\n";
    }
    std::istringstream in(text +
                          "\r\n\r\nPredictions are accurate to within one minute.\r\nThis file "
                          "was created by KOV3.EXE.\r\nSee KOV2.DOC for more "
                          "information.\r\nVantrel KOV3.\r\nDelta T.\r\n");
    return parseEventTable(in, "Mar1998.KOV").events;
}

StateChange change(int satellite, SatelliteState s, bool begins, int month, int day, int hour,
                   int minute, double seconds, bool heldBack = false) {
    return {satellite, s, begins, civilToJD(1998, month, day, hour, minute, seconds), heldBack};
}

const MonthWindow march = monthWindow(1998, 3);
using S = SatelliteState;

TEST(MonthComparison, MatchedPairGivesTableMinuteMinusTrueInstant) {
    const auto table = marchTable({{5, "         21: 7   I.Tr.I."}});
    const auto c = compareMonth(table, {change(1, S::Transit, true, 3, 5, 21, 6, 31.0)}, march);
    ASSERT_EQ(c.matched.size(), 1u);
    EXPECT_NEAR(c.matched[0].differenceSeconds, 29.0, 0.01) << "seconds";
    EXPECT_TRUE(c.extra.empty());
    EXPECT_TRUE(c.missing.empty());
    EXPECT_TRUE(comparisonPasses(c));
}

TEST(MonthComparison, MissingAndExtraEventsFailUnlessExplained) {
    // Europa's shadow ingress is not in the table; Ganymede's reappearance is
    // not in the reference; Io's transit is 4 minutes off (beyond the window).
    const auto table =
        marchTable({{12, "          4: 0 III.Oc.R."}, {20, "          1: 4   I.Tr.I."}});
    const std::vector<StateChange> reference{change(2, S::Shadow, true, 3, 10, 3, 15, 20.0),
                                             change(1, S::Transit, true, 3, 20, 0, 59, 50.0)};
    const auto c = compareMonth(table, reference, march);
    EXPECT_TRUE(c.matched.empty());
    ASSERT_EQ(c.missing.size(), 2u);
    ASSERT_EQ(c.extra.size(), 2u);
    EXPECT_EQ(c.unexplainedCount(), 4);
    EXPECT_NEAR(c.matchedShare(), 0.0, 1e-12);
    EXPECT_FALSE(comparisonPasses(c));
}

TEST(MonthComparison, EclipseBehindTheDiskIsHeldBack) {
    // Io goes behind the disk, enters the shadow there, comes out from behind
    // the disk still in the shadow and then leaves the shadow: the table has
    // only the disappearance behind the disk and the reappearance from the
    // shadow, and so does the reference's list of reported changes.
    const auto table =
        marchTable({{8, "         10: 1   I.Oc.D."}, {8, "         11: 0   I.Ec.R."}});
    const std::vector<StateChange> reference{
        change(1, S::Occultation, true, 3, 8, 10, 0, 10.0),
        change(1, S::Eclipse, true, 3, 8, 10, 20, 0.0, true),
        change(1, S::Occultation, false, 3, 8, 10, 40, 0.0, true),
        change(1, S::Eclipse, false, 3, 8, 10, 59, 59.0),
    };
    const auto c = compareMonth(table, reference, march);
    EXPECT_EQ(c.matched.size(), 2u);
    EXPECT_TRUE(c.missing.empty());
    EXPECT_TRUE(c.extra.empty());
    EXPECT_TRUE(c.holdBackPairs.empty());
    EXPECT_TRUE(comparisonPasses(c));
}

TEST(MonthComparison, HoldBackPairWithinAMinuteIsListedNotFailed) {
    // The reference has the eclipse begin 30 s before the occultation and
    // reports it; the table, at whole minutes, sees both begin in the same
    // minute and reports neither.
    const auto table = marchTable({});
    const std::vector<StateChange> reference{
        change(2, S::Eclipse, true, 3, 14, 6, 0, 10.0),
        change(2, S::Occultation, true, 3, 14, 6, 0, 40.0, true),
    };
    const auto c = compareMonth(table, reference, march);
    ASSERT_EQ(c.holdBackPairs.size(), 1u);
    ASSERT_EQ(c.missing.size(), 1u);
    EXPECT_TRUE(c.missing[0].explained);
    EXPECT_EQ(c.unexplainedCount(), 0);
}

TEST(MonthComparison, MonthEdgesCountOnlyChangesTheTableCanReport) {
    // Before 00:00 of day 1 and after 23:59 of the last day the table cannot
    // have the event; just after 00:00 it must (at 00:01).
    const auto table = marchTable({{1, "          0: 1  II.Tr.E."}});
    const std::vector<StateChange> reference{
        change(1, S::Shadow, false, 2, 28, 23, 58, 30.0),
        change(2, S::Transit, false, 3, 1, 0, 0, 30.0),
        change(3, S::Eclipse, true, 3, 31, 23, 59, 30.0),
    };
    const auto c = compareMonth(table, reference, march);
    EXPECT_EQ(c.referenceEvents, 1);
    ASSERT_EQ(c.matched.size(), 1u);
    EXPECT_NEAR(c.matched[0].differenceSeconds, 30.0, 0.01) << "seconds";
    EXPECT_TRUE(c.missing.empty());
    EXPECT_TRUE(comparisonPasses(c));

    // A change at 23:58:30 of the last day is reported by the table at 23:59.
    const auto missed =
        compareMonth(marchTable({}), {change(3, S::Eclipse, true, 3, 31, 23, 58, 30.0)}, march);
    EXPECT_EQ(missed.missing.size(), 1u);
}

}  // namespace
}  // namespace vantrel
