// SPDX-License-Identifier: GPL-3.0-or-later
// vantrel::mutual_events through the installed API only.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "vantrel/vantrel.hpp"

#ifndef VANTREL_SWE_EPHE_DIR
// Checks the span limit of mutual_events, its error in a build without the precise model, and one
// eclipse known beforehand. The eclipse test needs both the precise model and the moon files, and
// skips itself where either is absent. The directory here, which the build may replace, is only
// looked into for those files and is not passed to the library.
#define VANTREL_SWE_EPHE_DIR "/usr/share/libswe/ephe"
#endif

namespace {

using namespace std::chrono;

sys_seconds utc(int y, unsigned m, unsigned d) { return sys_days(year(y) / month(m) / day(d)); }

// 1 January 2026 to 2 January 2029 is 365 + 365 + 366 + 1 = 1097 days, one more than allowed. The
// input error is expected in either build, so the span has to be checked before the model is found
// missing.
TEST(ApiMutual, TheSpanIsCheckedAndABuildWithoutItSaysWhatToInstall) {
    try {
        vantrel::mutual_events(utc(2026, 1, 1), utc(2029, 1, 2));
        FAIL() << "no error";
    } catch (const vantrel::error& e) {
        EXPECT_EQ(e.kind(), vantrel::error::kind_type::input);
        EXPECT_NE(std::string(e.what()).find("at most 1096 days"), std::string::npos) << e.what();
    }
    if (vantrel::model_available(vantrel::Model::precise)) {
        return;
    }
    try {
        vantrel::mutual_events(utc(2026, 12, 1), utc(2027, 1, 1));
        FAIL() << "no error";
    } catch (const vantrel::error& e) {
        EXPECT_EQ(e.kind(), vantrel::error::kind_type::data);
        EXPECT_NE(std::string(e.what()).find("libswe-dev"), std::string::npos) << e.what();
    }
}

// The eclipse of Io by Ganymede of 2026 December 24 (docs/mutual-events.md).
TEST(ApiMutual, DecemberTwentyTwentySixHoldsTheEclipseOfIoByGanymede) {
    if (!vantrel::model_available(vantrel::Model::precise)) {
        GTEST_SKIP() << "built without the Swiss Ephemeris";
    }
    if (!std::filesystem::exists(std::string(VANTREL_SWE_EPHE_DIR) + "/sat")) {
        GTEST_SKIP() << "no moon files under " << VANTREL_SWE_EPHE_DIR;
    }
    vantrel::Options options;
    options.site = vantrel::Site{48.853, 2.350, 35.0};
    const std::vector<vantrel::MutualPhenomenon> found =
        vantrel::mutual_events(utc(2026, 12, 1), utc(2027, 1, 1), options);
    ASSERT_FALSE(found.empty());
    bool eclipse = false;
    for (const vantrel::MutualPhenomenon& e : found) {
        EXPECT_LE(e.begin, e.maximum);
        EXPECT_LE(e.maximum, e.end);
        EXPECT_TRUE(e.view.has_value());
        // An E as the second character, as in "3E1", marks an eclipse here. Unless its type is "Q"
        // it must have an umbra begin, and all other entries must have none.
        const bool umbral = e.event[1] == 'E' && e.type != "Q";
        EXPECT_EQ(e.umbra_begin.has_value(), umbral) << e.event;
        // The day is that of the maximum in UTC. The loop goes on after a match, so that the
        // checks above reach every entry.
        if (e.event == "3E1" && floor<days>(e.maximum) == sys_days(2026y / 12 / 24)) {
            eclipse = true;
        }
    }
    EXPECT_TRUE(eclipse);
}

}  // namespace
