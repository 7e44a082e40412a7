// SPDX-License-Identifier: GPL-3.0-or-later
// The Great Red Spot's table and longitude: what a table may hold, the
// interpolation, the drift after the table and the given longitudes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "kov3/face/grs_longitude.hpp"

namespace vantrel::face {
namespace {

constexpr double jd2018 = 2458119.5;  // 2018-01-01 0h UT
constexpr double jd2019 = 2458507.5;  // 2019-01-24

TEST(GrsTable, FaultsAreNamedWithTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"# only comments\n\n", "t.txt: no rows"},
        {"2018-01-01 285.0 Q\n2018-13-01 290 Q\n", "t.txt line 2: expected a date"},
        {"2018-01-01 285.0 Q\n2019-02-29 290 Q\n", "t.txt line 2: expected a date"},
        {"2018-01-01\n", "t.txt line 1: expected a date"},
        {"2018-01-01 east Q\n", "t.txt line 1: the longitude east is not a number"},
        {"2018-01-01 -5 Q\n", "the longitude -5 is not a number of degrees from 0"},
        {"2018-01-01 1e9 Q\n", "the longitude 1e9"},
        {"2018-01-01 285.0deg Q\n", "the longitude 285.0deg"},
        {"2019-01-24 294 M\n2018-01-01 285 Q\n",
         "t.txt line 2: the date 2018-01-01 is not after the row before (2019-01-24)"},
        {"2019-01-24 294 M\n2019-01-24 295 M\n", "line 2: the date 2019-01-24 is not after"},
    };
    for (const Case& c : cases) {
        try {
            parseGrsTable(c.text, "t.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const GrsTableError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(readGrsTable("/nonexistent/grs.txt"), GrsTableError);
    EXPECT_THROW(readGrsTable("/"), GrsTableError);
}

// A table that takes the longitude back into 0-360 reads as one that carries
// it past 360: the drift between its rows stays the same.
TEST(GrsTable, RowsAreUnwrappedOntoTheRowBefore) {
    const auto rows = parseGrsTable(
        "# comment\n2018-01-01 285.0 Q\r\n\n2022-11-01 26 P\n  2026-04-18 85.5 T  \n", "t.txt");
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].jdUT, jd2018);
    EXPECT_DOUBLE_EQ(rows[1].longitudeDeg, 386.0);
    EXPECT_DOUBLE_EQ(rows[2].longitudeDeg, 445.5);
    EXPECT_EQ(rows[2].source, "T");
}

TEST(GrsLongitude, BetweenBeforeAndAfterTheTable) {
    const GrsLongitude spot = GrsLongitude::fromTable(
        parseGrsTable("2018-01-01 285 Q\n2019-01-24 294 M\n2019-07-24 354 X\n", "t.txt"),
        std::nullopt, "t.txt");
    // Over the last twelve months (from 2018-07-24, 289.2 deg by the first
    // interval's 9 deg in 388 days) to 354: 64.8 deg in a year.
    const double firstRate = 9.0 / (jd2019 - jd2018);
    const double lastYearStart = jd2019 + 181.0 - 365.25;
    const double expectedDrift = (354.0 - (285.0 + firstRate * (lastYearStart - jd2018))) / 12.0;
    EXPECT_NEAR(spot.driftDegPerMonth(), expectedDrift, 1e-9);
    struct Case {
        double jdUT;
        double expectedDeg;
        const char* where;
    } cases[] = {
        {jd2018 - 1000.0, 285.0, "before the table: the first row"},
        {jd2018, 285.0, "on a row"},
        {(jd2018 + jd2019) / 2.0, 289.5, "half way between rows"},
        {jd2019 + 181.0, 354.0, "the last row"},
        {jd2019 + 181.0 + 3.0 * daysPerDriftMonth, std::fmod(354.0 + 3.0 * expectedDrift, 360.0),
         "three months on, past 360 and taken back"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(spot.at(c.jdUT), c.expectedDeg, 1e-9) << c.where;
    }
    const GrsLongitude steered =
        GrsLongitude::fromTable(parseGrsTable("2018-01-01 285 Q\n", "t.txt"), -1.5, "t.txt");
    EXPECT_NEAR(steered.at(jd2018 + 2.0 * daysPerDriftMonth), 282.0, 1e-9);
    EXPECT_EQ(steered.describe(),
              "System II from t.txt (2018-01-01 to 2018-01-01), then -1.50 deg/month");
}

TEST(GrsLongitude, GivenFixedOrDrifting) {
    const GrsLongitude fixed = GrsLongitude::given(294.0, jd2019, 0.0, false);
    EXPECT_EQ(fixed.at(jd2019 - 5000.0), 294.0);
    EXPECT_EQ(fixed.at(jd2019 + 5000.0), 294.0);
    EXPECT_EQ(fixed.describe(), "System II 294.0 deg, fixed");
    const GrsLongitude drifting = GrsLongitude::given(1.0, jd2019, 2.0, true);
    EXPECT_NEAR(drifting.at(jd2019 - daysPerDriftMonth), 359.0, 1e-9);
    EXPECT_NEAR(drifting.at(jd2019 + daysPerDriftMonth), 3.0, 1e-9);
    EXPECT_EQ(drifting.describe(), "System II 1.0 deg on 2019-01-24, drifting 2.00 deg/month");
}

// The shipped table holds every row of the published measurements as they
// were published, and its source lines; the published file is only beside the
// source tree, so the test skips without it.
TEST(GrsTable, TheShippedTableIsThePublishedOne) {
    const std::string published = std::string(FACE_PUBLISHED_DIR) + "/" + grsTableFileName;
    std::ifstream publishedFile(published);
    if (!publishedFile)
        GTEST_SKIP() << "no published table at " << published;
    const std::string shippedPath = std::string(FACE_TERM_FILE_DIR) + grsTableFileName;
    std::ifstream shippedFile(shippedPath);
    std::ostringstream a, b;
    a << publishedFile.rdbuf();
    b << shippedFile.rdbuf();
    EXPECT_EQ(b.str(), a.str());
    const std::vector<GrsTableRow> rows = readGrsTable(shippedPath);
    EXPECT_EQ(rows.size(), 200U);
    EXPECT_DOUBLE_EQ(rows.back().longitudeDeg, 445.2);
}

}  // namespace
}  // namespace vantrel::face
