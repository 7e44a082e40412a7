// SPDX-License-Identifier: GPL-3.0-or-later
// The default run's tables, byte for byte as kept in tests/data (how they
// were made and the command that writes them again: tests/data/README).
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "kov3/app/program.hpp"
#include "kov3/test_support/scratch_directory.hpp"
#include "kov3/test_support/test_files.hpp"
#include "kov3/test_support/virtual_console.hpp"

namespace vantrel {
namespace {

using testing::firstDifferingLine;
using testing::readFile;

namespace fs = std::filesystem;

TEST(DefaultTables, TheDefaultRunWritesTheKeptTablesByteForByte) {
    struct Case {
        const char* typed;
        const char* table;  // the file the run writes, and its kept copy's stem
    };
    const Case cases[] = {
        {"3\n1998\n\n", "Mar1998"},   // Callisto events
        {"2\n2000\n\n", "Feb2000"},   // a leap February
        {"12\n2025\n\n", "Dec2025"},  // the sweep ends in the next year
    };
    for (const Case& c : cases) {
        ScratchDirectory work;
        for (const char* name : {"planets.ndx", "planets.dat"}) {
            fs::copy_file(fs::path(KOV3_TERM_FILE_DIR) / name, work.path() / name);
        }
        ProgramSetup setup = workingDirectorySetup();
        setup.directory = work.prefix();
        setup.timeOfDay = [] { return std::string("12:00:00"); };
        VirtualConsole console(c.typed);
        console.setPlain(true);
        ASSERT_EQ(runProgram(console, setup), successExitStatus) << c.table;

        const std::string kept =
            readFile(fs::path(KOV3_TEST_DATA_DIR) / (std::string(c.table) + ".default.txt"));
        ASSERT_FALSE(kept.empty()) << "kept table of " << c.table << " is missing";
        const std::string written = readFile(work.path() / (std::string(c.table) + ".KOV"));
        EXPECT_TRUE(written == kept)
            << c.table << ".KOV differs from the kept table (" << written.size() << " against "
            << kept.size() << " bytes), " << firstDifferingLine(written, kept, "written", "kept");
    }
}

}  // namespace
}  // namespace vantrel
