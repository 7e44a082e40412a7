// SPDX-License-Identifier: GPL-3.0-or-later
// The Great Red Spot's rows of the observer's list: merged with the
// satellites' events, and its spans with a shadow on the disk from the
// month's events, shadows that straddle the month's ends included.
#include <gtest/gtest.h>

#include "kov3/app/grs_rows.hpp"

namespace vantrel {
namespace {

using observe::utInstant;

TEST(GrsRows, TheSpotsRowsMergeInTimeOrderAfterTheSatellitesAtTheSameSecond) {
    const auto t = utInstant(2026, 4, 1, 3, 17);
    const std::vector<observe::ListedEvent> satellites = {
        {t - std::chrono::seconds(5), 1, observe::EventKind::ShadowIngress, std::nullopt},
        {t, 2, observe::EventKind::TransitEgress, std::nullopt},
        {t + std::chrono::seconds(5), 3, observe::EventKind::OccultationDisappear, std::nullopt}};
    const std::vector<observe::ListedEvent> merged =
        mergedEvents(satellites, {observe::grsTransitEvent(t, 85.5)});
    ASSERT_EQ(merged.size(), 4U);
    EXPECT_EQ(merged[1].satellite, 2);
    EXPECT_TRUE(merged[2].isGrsTransit());
    EXPECT_EQ(observe::listedSentence(merged[2]),
              "The Great Red Spot crosses the central meridian (System II 85.5 deg)");
}

TEST(GrsRows, SpansOfTheSpotWithAShadowFromTheMonthsEvents) {
    observe::MonthFacts facts{};
    facts.year = 2026;
    facts.month = 4;
    const auto start = observe::monthStart(2026, 4);
    const auto at = [&](long second) {
        return observe::julianDay(start + std::chrono::seconds(second));
    };
    const long hour = 3600;
    const long lastSecond = 30L * 24 * hour;
    const auto event = [&](long second, int satellite, EventKind kind) {
        return observe::ListedEvent{start + std::chrono::seconds(second), satellite, kind,
                                    std::nullopt};
    };
    const std::vector<observe::ListedEvent> events = {
        event(1 * hour, 1, EventKind::ShadowEgress),  // Io's shadow on since before the month
        event(40 * hour, 2, EventKind::ShadowIngress),
        event(40 * hour, 2, EventKind::TransitIngress),  // not a shadow
        event(41 * hour, 2, EventKind::ShadowEgress),
        event(lastSecond - hour, 3, EventKind::ShadowIngress),  // still on at the month's end
    };
    const std::vector<face::GrsTransit> transits = {
        {at(0), 10.0}, {at(40 * hour), 10.0}, {at(lastSecond), 10.0}};
    const auto spans =
        spotWithShadowSpans(events, transits, facts, start, observe::monthEnd(2026, 4));
    ASSERT_EQ(spans.size(), 3U);
    EXPECT_EQ(spans[0].satellite, 1);
    EXPECT_EQ(spans[0].begin, start);
    EXPECT_EQ(spans[0].end, start + std::chrono::hours(1));
    EXPECT_EQ(spans[1].satellite, 2);
    EXPECT_EQ(spans[1].begin, start + std::chrono::hours(40));
    EXPECT_EQ(spans[1].end, start + std::chrono::hours(41));
    EXPECT_EQ(spans[2].satellite, 3);
    EXPECT_EQ(spans[2].begin, start + std::chrono::seconds(lastSecond - hour));
    EXPECT_EQ(spans[2].end, observe::monthEnd(2026, 4));
}

}  // namespace
}  // namespace vantrel
