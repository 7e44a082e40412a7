// SPDX-License-Identifier: GPL-3.0-or-later
// The program itself with the options of Jupiter's face: the meridians' list,
// the Great Red Spot's rows in the observer's list, and the spot's table
// checked before anything is written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kov3/test_support/scratch_directory.hpp"
#include "kov3/test_support/test_files.hpp"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::readFile;

class FaceRunTest : public ::testing::Test {
  protected:
    ScratchDirectory work{"vantrel-face-run"};
    fs::path log = work.path() / "log.txt";

    int run(const std::string& arguments) {
        const std::string command = "cd '" + work.path().string() + "' && '" KOV3_PROGRAM "' " +
                                    arguments + " > '" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    bool preciseHere() {
        return run("--help") == 0 &&
               readFile(log).find("This build has the precise mode") != std::string::npos &&
               fs::exists("/usr/share/libswe/ephe/sat");
    }

    std::vector<std::string> lines(const std::string& name) {
        std::istringstream text(readFile(work.path() / name));
        std::vector<std::string> result;
        for (std::string line; std::getline(text, line);)
            result.push_back(line);
        return result;
    }
};

TEST_F(FaceRunTest, TheSpotsTableIsCheckedBeforeAnythingIsWritten) {
    std::ofstream(work.path() / "bad.txt") << "# mine\n2018-01-01 285 Q\n2018-06-31 290 Q\n";
    struct Case {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--grs-table bad.txt", "bad.txt line 3: expected a date YYYY-MM-DD"},
        {"--grs-table missing.txt", "missing.txt: it is not a regular file"},
        {"--grs-table .", "it is not a regular file"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(std::string("--month 1 --year 2019 --list --grs -o list.txt ") + c.arguments),
                  1)
            << c.arguments;
        EXPECT_NE(readFile(log).find(c.message), std::string::npos) << readFile(log);
        EXPECT_FALSE(fs::exists(work.path() / "list.txt")) << c.arguments;
    }
}

// The magazine's transits for the spot at System II 294 deg, and the
// satellites' rows of the same list exactly those of the list without --grs.
TEST_F(FaceRunTest, TheSpotsRowsJoinTheListAndLeaveTheSatellitesRowsAsTheyWere) {
    if (!preciseHere())
        GTEST_SKIP() << "no precise mode or no Swiss Ephemeris files here";
    const std::string month = "--precise --month 1 --year 2019 --list --format csv ";
    ASSERT_EQ(run(month + "--grs --grs-longitude 294 -o grs.csv"), 0) << readFile(log);
    ASSERT_EQ(run(month + "-o plain.csv"), 0) << readFile(log);
    const std::vector<std::string> withSpot = lines("grs.csv");
    const std::vector<std::string> plain = lines("plain.csv");
    ASSERT_FALSE(withSpot.empty());
    EXPECT_EQ(withSpot[0], plain[0] + ",grs_longitude_deg");
    std::vector<std::string> satellites;
    std::vector<std::string> spot;
    for (std::size_t i = 1; i < withSpot.size(); ++i) {
        const std::string& line = withSpot[i];
        if (line.find(",GRS,Tr,") != std::string::npos) {
            EXPECT_EQ(line.substr(line.size() - 6), ",294.0") << line;
            spot.push_back(line.substr(0, 16));  // the UTC to the minute
        } else {
            ASSERT_EQ(line.back(), ',') << line;
            satellites.push_back(line.substr(0, line.size() - 1));
        }
    }
    EXPECT_EQ(satellites, std::vector<std::string>(plain.begin() + 1, plain.end()));
    EXPECT_EQ(spot.size(), 75U);
    // Published to the minute; the program's seconds round to within a minute.
    for (const char* published :
         {"2019-01-17T06:27", "2019-01-17T16:22", "2019-01-18T02:18", "2019-01-18T12:14"}) {
        EXPECT_NE(std::find(spot.begin(), spot.end(), published), spot.end()) << published;
    }
}

TEST_F(FaceRunTest, TheMeridiansListIsWrittenAsCsv) {
    ASSERT_EQ(run("--meridians --theory --from 2026-12-24T18:00Z --to 2026-12-24T20:00Z "
                  "--step 1h --format csv --tz UTC -o m.csv"),
              0)
        << readFile(log);
    const std::vector<std::string> rows = lines("m.csv");
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[0], "utc,local,cm1_deg,cm2_deg,cm3_deg");
    EXPECT_EQ(rows[1].substr(0, 47), "2026-12-24T18:00:00Z,2026-12-24T18:00:00+00:00,");
    EXPECT_NE(readFile(log).find("m.csv: 3 instants"), std::string::npos) << readFile(log);
}

// At a published transit the spot is drawn on the view, from the shipped
// table; two hours later, 72 degrees on, it is still on the disk, and six
// hours later, on the far side, not.
TEST_F(FaceRunTest, TheViewDrawsTheSpotFromTheShippedTable) {
    if (run("--help") != 0 ||
        readFile(log).find("This build draws pictures") == std::string::npos) {
        GTEST_SKIP() << "this build draws no pictures";
    }
    const char* spotFill = "fill:rgb(69.803922%,30.196078%,21.960784%)";
    for (const auto& [instant, drawn] :
         {std::pair{"2026-04-18T03:17Z", true}, std::pair{"2026-04-18T05:17Z", true},
          std::pair{"2026-04-18T08:17Z", false}}) {
        ASSERT_EQ(run(std::string("--view-at ") + instant + " --chart v.svg"), 0) << readFile(log);
        EXPECT_EQ(readFile(work.path() / "v.svg").find(spotFill) != std::string::npos, drawn)
            << instant;
    }
}

}  // namespace
}  // namespace vantrel
