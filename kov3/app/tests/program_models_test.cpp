// SPDX-License-Identifier: GPL-3.0-or-later
// The model of a run on every path of the real program: a range of months
// against its single months in each model, the precise products run by a
// copy of the program that has no term files anywhere, and the model each
// product takes by default with what its header says of it.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kov3/test_support/scratch_directory.hpp"
#include "kov3/test_support/test_files.hpp"

namespace vantrel {
namespace {

using testing::readFile;

namespace fs = std::filesystem;

const fs::path program = KOV3_PROGRAM;
const fs::path termFileDirectory = KOV3_TERM_FILE_DIR;

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

class ProgramModelsTest : public ::testing::Test {
  protected:
    ScratchDirectory work;
    fs::path log = work.path() / "log.txt";

    // Runs the given program in the working directory with the arguments and
    // the typed answers; both outputs go to the log. Returns the exit status.
    int run(const fs::path& binary, const std::string& arguments, const std::string& typed = "",
            const std::string& threads = "2") {
        const std::string command = "cd '" + work.path().string() + "' && printf '" + typed +
                                    "' | VANTREL_THREADS=" + threads + " '" + binary.string() +
                                    "' " + arguments + " > '" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int run(const std::string& arguments) { return run(program, arguments); }

    bool preciseAvailable() {
        return run("--help") == 0 && contains(readFile(log), "This build has the precise mode") &&
               fs::exists("/usr/share/libswe/ephe/sat");
    }
    bool picturesAvailable() {
        return run("--help") == 0 && contains(readFile(log), "This build draws pictures");
    }
};

// Each month of a range, computed by the catalogue's workers, is the table
// its single-month run writes, byte for byte, in either model; and the two
// models' tables differ, so a range computed with the wrong model shows.
TEST_F(ProgramModelsTest, EachMonthOfARangeIsItsSingleMonthsTableInEitherModel) {
    for (const char* name : {"planets.ndx", "planets.dat"}) {
        fs::copy_file(termFileDirectory / name, work.path() / name);
    }
    std::vector<std::string> models = {"--theory"};
    if (preciseAvailable()) {
        models.push_back("--precise");
    }
    struct Range {
        const char* arguments;
        std::vector<std::pair<int, int>> months;  // month, year
    };
    const Range ranges[] = {{"--month 12 --year 2026-2027", {{12, 2026}, {12, 2027}}},
                            {"--month 1-2 --year 2027", {{1, 2027}, {2, 2027}}}};
    static constexpr const char* abbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::vector<std::string> januaries;
    for (const std::string& model : models) {
        for (const Range& range : ranges) {
            SCOPED_TRACE(model + " " + range.arguments);
            fs::remove_all(work.path() / "range");
            ASSERT_EQ(run(model + " " + range.arguments + " -o range"), 0) << readFile(log);
            for (const auto& [month, year] : range.months) {
                const std::string name = abbreviations[month - 1] + std::to_string(year) + ".KOV";
                ASSERT_EQ(run(model + " --month " + std::to_string(month) + " --year " +
                              std::to_string(year) + " -o single.KOV"),
                          0)
                    << readFile(log);
                const std::string single = readFile(work.path() / "single.KOV");
                EXPECT_TRUE(readFile(work.path() / "range" / name) == single) << name;
                if (name == "Jan2027.KOV") {
                    januaries.push_back(single);
                }
            }
        }
    }
    if (januaries.size() == 2) {
        EXPECT_NE(januaries[0], januaries[1]) << "the two models gave the same table";
    }
}

// A copy of the program with no data directory beside it, run where there
// are no term files: every product of the precise model is made, the
// theory's fails for want of term files, and each header names the model
// and why it ran.
TEST_F(ProgramModelsTest, PreciseProductsNeedNoTermFiles) {
    if (!preciseAvailable()) {
        GTEST_SKIP() << "no precise mode in this build or no Swiss Ephemeris files";
    }
    const bool pictures = picturesAvailable();
    ScratchDirectory installed;
    fs::create_directory(installed.path() / "bin");
    const fs::path copy = installed.path() / "bin" / "kov3";
    fs::copy_file(program, copy);
    // The program finds its libraries in ../lib, as installed.
    fs::create_directory(installed.path() / "lib");
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(program).parent_path().parent_path() / "lib")) {
        if (entry.path().filename().string().starts_with("libvantrel")) {
            fs::copy_file(entry.path(), installed.path() / "lib" / entry.path().filename());
        }
    }

    const std::string list = "--month 12 --year 2026 --list --site 48.853,2.350,35 -o l.txt";
    struct Case {
        std::string arguments;
        std::string typed;
        int status;
        std::string file;   // what the run writes
        std::string shown;  // what the file or the log holds
        bool picture;
    };
    const Case cases[] = {
        {list, "", 0, "l.txt",
         "Model: precise (the default here; --theory for the analytical theory)", false},
        {"--precise " + list, "", 0, "l.txt", "Model: precise (as --precise asks)", false},
        {"--theory " + list, "", 1, "", "planetary term files", false},
        {"--month 12 --year 2026 --chart c.svg", "", 0, "c.svg", "precise (the default here", true},
        {"--view-at 2026-12-24T18:00Z --chart v.svg", "", 0, "v.svg", "precise (the default here",
         true},
        {"--precise --month 11-12 --year 2026 -o d", "", 0, "d/Dec2026.KOV", "Swiss Ephemeris",
         false},
        {"--precise", "12\\n2026\\n\\n", 0, "Dec2026.KOV", "Swiss Ephemeris", false},
        {"", "12\\n2026\\n\\n", 1, "", "planetary term files", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        if (c.picture && !pictures) {
            continue;
        }
        EXPECT_EQ(run(copy, c.arguments, c.typed), c.status) << readFile(log);
        const std::string shown = c.file.empty() ? readFile(log) : readFile(work.path() / c.file);
        EXPECT_TRUE(contains(shown, c.shown)) << shown.substr(0, 2000);
        if (c.status != 0) {
            EXPECT_FALSE(fs::exists(work.path() / "l.txt"));
        }
        fs::remove(work.path() / "l.txt");
    }
}

}  // namespace
}  // namespace vantrel
