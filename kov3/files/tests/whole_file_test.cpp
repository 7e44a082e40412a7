// SPDX-License-Identifier: GPL-3.0-or-later
// A file written whole: it appears complete under its name or not at all, and
// a link at the name is replaced, never followed.
#include "kov3/files/whole_file.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "kov3/test_support/scratch_directory.hpp"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in the directory, to see that no temporary file is left.
std::size_t entries(const fs::path& directory) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
}

TEST(WholeFile, ReplacesAFileOrALinkWhole) {
    ScratchDirectory work;
    const fs::path file = work.path() / "list.txt";
    writeWholeFile(file.string(), "first\n");
    writeWholeFile(file.string(), "second\n");
    EXPECT_EQ(contents(file), "second\n");
    EXPECT_EQ(entries(work.path()), 1U);

    const fs::path precious = work.path() / "precious.txt";
    std::ofstream(precious) << "keep";
    const fs::path link = work.path() / "link.txt";
    fs::create_symlink(precious, link);
    writeWholeFile(link.string(), "new\n");
    EXPECT_EQ(contents(precious), "keep");
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(contents(link), "new\n");
}

TEST(WholeFile, AFailureNamesThePathAndLeavesNothing) {
    ScratchDirectory work;
    const struct {
        fs::path path;
        const char* reason;
    } cases[] = {
        {work.path() / "no" / "such" / "list.txt", "No such file or directory"},
        {work.path(), "it is a directory"},
    };
    for (const auto& c : cases) {
        try {
            writeWholeFile(c.path.string(), "text");
            ADD_FAILURE() << c.path << " was written";
        } catch (const WholeFileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.path.string()), std::string::npos)
                << error.what();
            EXPECT_NE(error.reason().find(c.reason), std::string::npos) << error.reason();
        }
    }
    EXPECT_EQ(entries(work.path()), 0U);
}

}  // namespace
}  // namespace vantrel
