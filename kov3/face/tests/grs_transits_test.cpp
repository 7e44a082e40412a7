// SPDX-License-Identifier: GPL-3.0-or-later
// The Great Red Spot's transits from the precise model against published
// transit times.
#include <gtest/gtest.h>

#include <cmath>

#include "kov3/face/grs_transits.hpp"
#include "kov3/face/precise_meridians.hpp"
#include "kov3/observe/local_zone.hpp"
#include "swiss_ephemeris_test.hpp"

namespace vantrel::face {
namespace {

class GrsTransitsTest : public SwissEphemerisTest {};

double jd(int year, int month, int day, int hour = 0, int minute = 0) {
    return observe::julianDay(observe::utInstant(year, month, day, hour, minute));
}

// The transit nearest to an instant, in seconds from it.
double nearestSeconds(const std::vector<GrsTransit>& transits, double jdUT) {
    double best = 1e9;
    for (const GrsTransit& t : transits) {
        if (std::abs(t.jdUT - jdUT) * 86400.0 < std::abs(best))
            best = (t.jdUT - jdUT) * 86400.0;
    }
    return best;
}

// A monthly observing magazine's GRS transits of January 2019 for the spot at
// System II 294 deg, printed to the minute.
TEST_F(GrsTransitsTest, TheMagazinesJanuary2019TransitsAtSystemII294) {
    const PreciseMeridians meridians(*ephemeris);
    const GrsLongitude spot = GrsLongitude::given(294.0, jd(2019, 1, 1), 0.0, false);
    const std::vector<GrsTransit> transits =
        grsTransits(meridians, spot, jd(2019, 1, 1), jd(2019, 2, 1));
    // One every 9 h 55.7 min through the month.
    EXPECT_EQ(transits.size(), 75U);
    for (std::size_t i = 1; i < transits.size(); ++i) {
        EXPECT_NEAR((transits[i].jdUT - transits[i - 1].jdUT) * 1440.0, 595.7, 0.3);
    }
    const double published[] = {jd(2019, 1, 17, 6, 27), jd(2019, 1, 17, 16, 23),
                                jd(2019, 1, 18, 2, 19), jd(2019, 1, 18, 12, 15)};
    for (const double p : published) {
        EXPECT_NEAR(nearestSeconds(transits, p), 0.0, 60.0)
            << observe::formatUtc(observe::utFromJulianDay(p));
    }
}

// The two transits of spring 2026 behind the shipped table's last rows.
TEST_F(GrsTransitsTest, ThePublishedSpring2026TransitsFromTheShippedTable) {
    const PreciseMeridians meridians(*ephemeris);
    const GrsLongitude spot =
        GrsLongitude::fromTable(readGrsTable(std::string(FACE_TERM_FILE_DIR) + grsTableFileName),
                                std::nullopt, grsTableFileName);
    for (const double published : {jd(2026, 4, 18, 3, 17), jd(2026, 5, 3, 0, 46)}) {
        const std::vector<GrsTransit> transits =
            grsTransits(meridians, spot, published - 0.5, published + 0.5);
        EXPECT_NEAR(nearestSeconds(transits, published), 0.0, 120.0)
            << observe::formatUtc(observe::utFromJulianDay(published));
    }
}

// At a transit the meridian is on the spot to a hundredth of a degree.
TEST_F(GrsTransitsTest, EachTransitPutsTheSpotOnTheCentralMeridian) {
    const PreciseMeridians meridians(*ephemeris);
    const GrsLongitude spot = GrsLongitude::given(359.99, jd(2026, 1, 1), 1.3, true);
    const std::vector<GrsTransit> transits =
        grsTransits(meridians, spot, jd(2026, 12, 1), jd(2026, 12, 3));
    ASSERT_EQ(transits.size(), 5U);
    for (const GrsTransit& t : transits) {
        const double gap = std::remainder(meridians.at(t.jdUT).systemIIDeg - t.longitudeDeg, 360.0);
        EXPECT_NEAR(gap, 0.0, 0.0001);
        EXPECT_NEAR(t.longitudeDeg, spot.at(t.jdUT), 1e-12);
    }
}

}  // namespace
}  // namespace vantrel::face
