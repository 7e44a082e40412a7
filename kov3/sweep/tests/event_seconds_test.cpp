// SPDX-License-Identifier: GPL-3.0-or-later
// The halving of an event's minute: the first second at which the new state
// holds, the same whether the source gives all four satellites' flags at a
// second or the event satellite's alone, and each second asked once.
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "kov3/sweep/event_seconds.hpp"

namespace vantrel {
namespace {

// Satellite k is in transit from second transitFrom[k - 1] on. Where asked
// for one satellite alone, it sets the others' flags to states that contradict
// its own, so that reading them shows.
class TransitsFrom final : public SecondFlagSource {
  public:
    TransitsFrom(std::array<long, satelliteCount> transitFrom, bool alone)
        : transitFrom_(transitFrom), alone_(alone) {}

    void flagsAtSecond(int, int, long second, SweepFlags& flags) override {
        ++fullEvaluations;
        for (int k = 1; k <= satelliteCount; ++k) {
            flags[static_cast<std::size_t>(k - 1)] = at(k, second);
        }
    }
    bool satelliteFlagsAtSecond(int year, int month, long second, int satellite,
                                SweepFlags& flags) override {
        if (!alone_) {
            return SecondFlagSource::satelliteFlagsAtSecond(year, month, second, satellite, flags);
        }
        ++satelliteEvaluations;
        flags.fill({true, true, true, true});
        flags[static_cast<std::size_t>(satellite - 1)] = at(satellite, second);
        return false;
    }
    void viewsAtSecond(int, int, long, SweepViews&, SweepFlags&) override {}
    double diskStretch() const override { return 1.0; }
    double viewUnitKm() const override { return 1.0; }

    int fullEvaluations = 0;
    int satelliteEvaluations = 0;

  private:
    SatelliteFlags at(int satellite, long second) const {
        SatelliteFlags flags{};
        flags.transit = second >= transitFrom_[static_cast<std::size_t>(satellite - 1)];
        return flags;
    }

    std::array<long, satelliteCount> transitFrom_;
    bool alone_;
};

TEST(RefineToSeconds, FindsEachEventsFirstSecondFromAllFlagsOrOneSatellitesAlone) {
    // Satellites 1 and 3 begin transits in the minute ending at 00:10 of day
    // 2, at its first and its last second; satellite 2 in another minute.
    const long minute = (1440 + 10) * 60;
    const std::array<long, satelliteCount> transitFrom = {minute - 59, 3600 + 31, minute, 0};
    const std::vector<SweptEvent> events = {{2, 0, 10, 1, EventKind::TransitIngress},
                                            {2, 0, 10, 3, EventKind::TransitIngress},
                                            {1, 1, 1, 2, EventKind::TransitIngress}};
    std::array<int, 2> asked{};
    for (const bool alone : {false, true}) {
        TransitsFrom source(transitFrom, alone);
        const std::vector<SecondEvent> refined = refineToSeconds(events, 2024, 3, source);
        ASSERT_EQ(refined.size(), events.size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            const int satellite = events[i].satellite;
            EXPECT_EQ(refined[i].second, transitFrom[static_cast<std::size_t>(satellite - 1)])
                << "satellite " << satellite << (alone ? " alone" : "");
            EXPECT_EQ(refined[i].satellite, satellite);
            EXPECT_EQ(refined[i].kind, EventKind::TransitIngress);
        }
        asked[alone ? 1 : 0] = alone ? source.satelliteEvaluations : source.fullEvaluations;
        EXPECT_EQ(alone ? source.fullEvaluations : source.satelliteEvaluations, 0);
    }
    // Satellites 1 and 3 halve the same minute towards its two ends and share
    // only its middle second, whose four flags serve both where the source
    // gives all four; each second is asked once for each satellite otherwise.
    EXPECT_EQ(asked[0], asked[1] - 1);
}

}  // namespace
}  // namespace vantrel
