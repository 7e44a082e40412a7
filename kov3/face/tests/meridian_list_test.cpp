// SPDX-License-Identifier: GPL-3.0-or-later
// The meridians' list: its instants, and its CSV and text forms.
#include <gtest/gtest.h>

#include <sstream>

#include "kov3/face/meridian_list.hpp"

namespace vantrel::face {
namespace {

using observe::utInstant;

// Meridians that grow by a known amount per day, to see each row's instant.
class SteadySource final : public MeridianSource {
  public:
    CentralMeridians at(double jdUT) const override {
        const double days = jdUT - 2461398.5;  // 2026-12-24 0h UT
        // At 18:00 on the 24th days is 0.75, giving 75, 359.9996 and 0.7504 deg. The 0.0004 is
        // small enough to vanish at three decimals, so System III prints as 0.750.
        return {days * 100.0, 359.9996, 0.0004 + days};
    }
    EarthFromJupiter earthAt(double) const override { return {{1.0, 0.0, 0.0}, 0.0}; }
    std::string modelName() const override { return "steady test model"; }
};

TEST(MeridianList, InstantsRunFromTheFirstToTheLastStepInTheSpan) {
    const auto from = utInstant(2026, 12, 24, 18, 0);
    // The end counts when a step falls on it: 18:00, 18:10, 18:20 and 18:30.
    EXPECT_EQ(
        meridianInstants(from, from + std::chrono::minutes(30), std::chrono::minutes(10)).size(),
        4U);
    // With 29 minutes the last step is 18:20; the end itself is not added as a row.
    EXPECT_EQ(
        meridianInstants(from, from + std::chrono::minutes(29), std::chrono::minutes(10)).size(),
        3U);
    // An empty span still gives its starting instant.
    EXPECT_EQ(meridianInstants(from, from, std::chrono::seconds(30)).size(), 1U);
}

// 359.9996 deg rounds to 0.000, not to 360.000.
TEST(MeridianList, CsvHasTheColumnsAndThreeDecimals) {
    const SteadySource source;
    const auto from = utInstant(2026, 12, 24, 18, 0);
    // A span of exactly one step gives two rows, with days at 0.75 and 1.0, the second past
    // midnight.
    const std::vector<MeridianRow> rows = meridianRows(
        source, meridianInstants(from, from + std::chrono::hours(6), std::chrono::hours(6)));
    std::ostringstream csv;
    writeMeridianCsv(csv, rows, observe::LocalZone::utc());
    EXPECT_EQ(csv.str(),
              "utc,local,cm1_deg,cm2_deg,cm3_deg\n"
              "2026-12-24T18:00:00Z,2026-12-24T18:00:00+00:00,75.000,0.000,0.750\n"
              "2026-12-25T00:00:00Z,2026-12-25T00:00:00+00:00,100.000,0.000,1.000\n");
}

TEST(MeridianList, TextNamesTheSpanModelZoneAndSite) {
    const SteadySource source;
    const auto from = utInstant(2026, 12, 24, 18, 0);
    std::vector<MeridianRow> rows = meridianRows(source, {from});
    // Filled in by hand, since meridianRows gets only the source and the instants here.
    rows[0].site = observe::SiteView{12.34, 100.0, -20.0, true};
    std::ostringstream text;
    // The span and step in the heading come from these values, not from the rows, which hold a
    // single instant.
    writeMeridianText(text,
                      {from, from + std::chrono::hours(1), std::chrono::seconds(30),
                       source.modelName(), "48.8530 N, 2.3500 E, 35 m", false},
                      rows, observe::LocalZone::utc());
    // Only these fragments are looked for, so other wording may change, but the spacing inside
    // each one must match exactly.
    for (const char* part :
         {"2026-12-24T18:00:00Z to 2026-12-24T19:00:00Z, every 30 s",
          "Positions: steady test model", "Local time: UTC", "Site: 48.8530 N, 2.3500 E, 35 m",
          "System III  Jupiter alt",
          "2026-12-24T18:00:00Z  2026-12-24T18:00:00+00:00     75.000      0.000"}) {
        EXPECT_NE(text.str().find(part), std::string::npos) << part << "\n" << text.str();
    }
}

}  // namespace
}  // namespace vantrel::face
