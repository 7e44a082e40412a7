// SPDX-License-Identifier: GPL-3.0-or-later
// The library's central meridians, GRS transits and rare configurations
// against the program's own CSV of the same request.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "vantrel/vantrel.hpp"

namespace {

using namespace std::chrono;

// Runs the command-line program and holds the library to the rows it prints, for each model that
// is built. Library values are written out in the CSV's own format and compared as text, so the
// order of the rows and the rounding count too. The tests after the parameterised ones run no
// program: they use the theory model to check what is refused and how the spot's longitude is
// chosen. The build must define VANTREL_KOV3 as the program to run.
sys_seconds utc(int y, unsigned m, unsigned d) { return sys_days(year(y) / month(m) / day(d)); }

// Takes the day off first, rounding down, so the rest is from 0 to under 24 hours even before
// 1970. The casts give printf exactly the types its format names.
std::string isoUtcText(sys_seconds t) {
    const sys_days date = floor<days>(t);
    const year_month_day ymd(date);
    const hh_mm_ss<seconds> in(t - date);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), long(in.hours().count()),
                  long(in.minutes().count()), long(in.seconds().count()));
    return text;
}

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The program's CSV rows (header left out), each split at its commas.
std::vector<std::vector<std::string>> programRows(const std::string& arguments) {
    const std::string command = std::string(VANTREL_KOV3) + " " + arguments + " --format csv";
    // The deleter is pclose, which closes the pipe and waits for the program. A failed popen
    // leaves a null pointer, for which no deleter runs and the loop below reads nothing, so the
    // result is no rows.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    char buffer[4096];
    // A line longer than the buffer arrives in pieces, which appending puts together again.
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) {
        text += buffer;
    }
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        // An empty cell between two commas is kept, so column numbers hold; an empty one after the
        // last comma is not, and "a,b," gives two cells.
        for (std::string cell; std::getline(fields, cell, ',');) {
            cells.push_back(cell);
        }
        rows.push_back(cells);
    }
    return rows;
}

const char* modelFlag(vantrel::Model model) {
    return model == vantrel::Model::theory ? "--theory" : "--precise";
}

// Each TEST_P below runs once for each model listed at the instantiation. GoogleTest makes a new
// fixture for every run, so a test may change options without touching the next.
class ApiProducts : public testing::TestWithParam<vantrel::Model> {
  protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test's body from running.
        if (!vantrel::model_available(GetParam())) {
            GTEST_SKIP() << "built without the precise model";
        }
        options.model = GetParam();
    }
    vantrel::Options options;
};

TEST_P(ApiProducts, CentralMeridiansAreThoseOfTheProgram) {
    const auto rows = programRows(std::string(modelFlag(GetParam())) +
                                  " --meridians --from 2027-03-14T21:30:15Z --to "
                                  "2027-03-15T21:30:15Z --step 6h");
    // Both ends are included: 24 h at steps of 6 h gives 24 / 6 + 1 = 5 rows, from 21:30:15 to
    // 21:30:15 the next day. The test stops here on any other count.
    ASSERT_EQ(rows.size(), 5u);
    sys_seconds at = utc(2027, 3, 14) + hours(21) + minutes(30) + seconds(15);
    for (const auto& row : rows) {
        const vantrel::CentralMeridians cm = vantrel::central_meridians(at, options);
        // Column 0 is the instant and columns 2 to 4 are the three systems to three decimals;
        // column 1 is not compared.
        EXPECT_EQ(row[0], isoUtcText(at));
        EXPECT_EQ(row[2], fixed(cm.system_i_deg, 3));
        EXPECT_EQ(row[3], fixed(cm.system_ii_deg, 3));
        EXPECT_EQ(row[4], fixed(cm.system_iii_deg, 3));
        at += hours(6);
    }
}

// A series opens the model once and gives at each instant what one call
// gives, with the site's view where there is a site.
TEST_P(ApiProducts, AMeridianSeriesGivesEachInstantsMeridians) {
    std::vector<sys_seconds> instants;
    // Steps of 7 h give offsets of 0, 7, 14, 21 and 28 h, so the last instant is 04:00:13 on 15
    // March.
    for (int k = 0; k < 5; ++k) {
        instants.push_back(utc(2027, 3, 14) + hours(7 * k) + seconds(13));
    }
    options.site = vantrel::Site{-33.87, 151.21, 50.0};
    const vantrel::MeridianSeries series = vantrel::central_meridian_series(instants, options);
    EXPECT_NE(series.model.find(GetParam() == vantrel::Model::theory ? "analytical" : "Swiss"),
              std::string::npos)
        << series.model;
    // Must hold before the loop indexes the series by the positions of instants.
    ASSERT_EQ(series.instants.size(), instants.size());
    for (std::size_t k = 0; k < instants.size(); ++k) {
        const vantrel::MeridianInstant& at = series.instants[k];
        const vantrel::CentralMeridians one = vantrel::central_meridians(instants[k], options);
        EXPECT_EQ(at.time, instants[k]);
        // Compared exactly, with no tolerance: the series has to arrive at the same doubles as the
        // single call.
        EXPECT_EQ(at.meridians.system_i_deg, one.system_i_deg);
        EXPECT_EQ(at.meridians.system_ii_deg, one.system_ii_deg);
        EXPECT_EQ(at.meridians.system_iii_deg, one.system_iii_deg);
        ASSERT_TRUE(at.view.has_value());
        EXPECT_GE(at.view->jupiter_azimuth_deg, 0.0);
    }
}

TEST_P(ApiProducts, GrsTransitsAreThoseOfTheProgramList) {
    std::vector<std::string> expected;
    for (const auto& row :
         programRows(std::string(modelFlag(GetParam())) + " --month 3 --year 2027 --list --grs")) {
        // The list holds other rows as well; column 2 tells the spot's apart, and their last cell
        // is the longitude.
        if (row[2] == "GRS") {
            expected.push_back(row[0] + " " + row.back());
        }
    }
    std::vector<std::string> found;
    // No longitude is given, just as the program is given none, so both use their own default.
    for (const vantrel::GrsTransit& t :
         vantrel::grs_transits(utc(2027, 3, 1), utc(2027, 4, 1), std::nullopt, options)) {
        found.push_back(isoUtcText(t.time) + " " + fixed(t.longitude_deg, 1));
    }
    // Jupiter turns in about 9.9 hours, so the 744 hours of March bring about 75 transits. The
    // bound also keeps two empty lists from passing as equal.
    EXPECT_GT(expected.size(), 60u);
    EXPECT_EQ(found, expected);
}

TEST_P(ApiProducts, RareConfigurationsAreThoseOfTheProgram) {
    std::vector<std::string> expected;
    for (const auto& row : programRows(std::string(modelFlag(GetParam())) +
                                       " --rare --from 2026-10-01 --to 2027-04-01"
                                       " --contacts outer")) {
        // Begin, end, code and names; column 2 is left out of the comparison.
        expected.push_back(row[0] + " " + row[1] + " " + row[3] + " " + row[4]);
    }
    options.contacts = vantrel::Contacts::outer;
    std::vector<std::string> found;
    for (const vantrel::RareConfiguration& c :
         vantrel::rare_configurations(utc(2026, 10, 1), utc(2027, 4, 1), options)) {
        std::string names;
        for (const std::string& name : c.satellites) {
            // Joins the names with single spaces, none in front, to match the program's one cell.
            names += (names.empty() ? "" : " ") + name;
        }
        found.push_back(isoUtcText(c.begin) + " " + isoUtcText(c.end) + " " + c.configuration +
                        " " + names);
    }
    EXPECT_GT(expected.size(), 20u);
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(Models, ApiProducts,
                         testing::Values(vantrel::Model::precise, vantrel::Model::theory),
                         [](const auto& model) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and they must differ between the models.
                             return model.param == vantrel::Model::theory ? "theory" : "precise";
                         });

TEST(ApiProductsErrors, BadLongitudesAndYearsAreInputErrors) {
    // A call that throws nothing yields data, which neither check below expects, so it fails them.
    const auto kindOf = [](auto call) {
        try {
            call();
        } catch (const vantrel::error& e) {
            return e.kind();
        }
        return vantrel::error::kind_type::data;
    };
    vantrel::Options theory;
    theory.model = vantrel::Model::theory;
    // 360 is refused even though it is the same direction as 0.
    EXPECT_EQ(
        kindOf([&] { vantrel::grs_transits(utc(2027, 3, 1), utc(2027, 3, 2), 360.0, theory); }),
        vantrel::error::kind_type::input);
    EXPECT_EQ(
        kindOf([&] { vantrel::rare_configurations(utc(1500, 1, 1), utc(1500, 2, 1), theory); }),
        vantrel::error::kind_type::input);
}

// The spot's series takes the list's choices of its longitude: a fixed one
// gives grs_transits' transits, each instant rounded to its second, and a
// drift moves them; a bad drift or a missing table is refused.
TEST(ApiProductsGrs, TheSeriesTakesTheSpotsLongitudeAsTheListDoes) {
    vantrel::Options theory;
    theory.model = vantrel::Model::theory;
    const sys_seconds from = utc(2027, 3, 1);
    const sys_seconds to = utc(2027, 3, 11);
    vantrel::GrsSpot fixedSpot;
    fixedSpot.longitude_deg = 294.0;
    const vantrel::GrsTransitSeries fixedSeries =
        vantrel::grs_transit_series(from, to, fixedSpot, theory);
    EXPECT_NE(fixedSeries.longitude.find("294"), std::string::npos) << fixedSeries.longitude;
    std::vector<sys_seconds> seriesTimes;
    for (const vantrel::GrsTransit& t : fixedSeries.transits) {
        // The exact instant and its rounded second can differ by half a second at most.
        EXPECT_LE(std::abs((t.instant - t.time).count()), 0.5) << isoUtcText(t.time);
        // A transit at 23:59:59.7 on 10 March rounds to 00:00:00 on the 11th, which is the
        // excluded end, so it is left out before comparing with grs_transits.
        if (t.time < to) {
            seriesTimes.push_back(t.time);
        }
    }
    std::vector<sys_seconds> callTimes;
    for (const vantrel::GrsTransit& t : vantrel::grs_transits(from, to, 294.0, theory)) {
        callTimes.push_back(t.time);
    }
    EXPECT_GT(callTimes.size(), 20u);
    EXPECT_EQ(seriesTimes, callTimes);

    vantrel::GrsSpot drifting = fixedSpot;
    drifting.drift_deg_per_month = 10.0;
    const vantrel::GrsTransitSeries moved = vantrel::grs_transit_series(from, to, drifting, theory);
    ASSERT_FALSE(moved.transits.empty());
    // Jupiter turns about 870 degrees a day, so each degree of longitude shifts a transit by about
    // 1.7 minutes, far more than the one-second grain of these times.
    EXPECT_NE(moved.transits.back().time, fixedSeries.transits.back().time);

    vantrel::GrsSpot badDrift = fixedSpot;
    badDrift.drift_deg_per_month = 31.0;
    vantrel::GrsSpot noTable;
    noTable.table = "/nonexistent-vantrel-grs.txt";
    struct Refused {
        const char* name;
        vantrel::GrsSpot spot;
        const char* message;
    };
    // The message must name what was refused: the drift's value or the table's path.
    for (const Refused& c : {Refused{"drift", badDrift, "GRS drift 31"},
                             Refused{"table", noTable, "/nonexistent-vantrel-grs.txt"}}) {
        try {
            vantrel::grs_transit_series(from, to, c.spot, theory);
            ADD_FAILURE() << c.name << ": not refused";
        } catch (const vantrel::error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

}  // namespace
