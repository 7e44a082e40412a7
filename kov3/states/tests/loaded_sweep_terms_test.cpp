// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep's terms loaded once and copied by the run's other sources: the
// copy is the loaded store itself, and any change to either file is read
// afresh, a damaged file refused as on the first load.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ephem/constants.hpp"
#include "ephem/term_file_error.hpp"
#include "kov3/states/loaded_sweep_terms.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/test_support/scratch_directory.hpp"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

const std::string termDirectory = SPEED_TERM_FILE_DIR;

// The shipped term files copied into a directory of the test's own.
struct CopiedTermFiles {
    ScratchDirectory scratch{"vantrel-loaded-terms"};
    CopiedTermFiles() {
        for (const char* name : {TermStore::indexFileName, TermStore::termFileName}) {
            fs::copy_file(termDirectory + name, scratch.path() / name);
        }
    }
    std::string directory() const { return scratch.prefix(); }
};

GeometryState emptyState() {
    return {TermStore([](const std::string&) {}), ArgumentStore{}};
}

void expectSameTerms(const TermStore& a, const TermStore& b) {
    ASSERT_EQ(a.termCounter(), b.termCounter());
    for (int n = 1; n < a.termCounter(); ++n) {
        ASSERT_EQ(a.slot(n).amplitude, b.slot(n).amplitude) << "slot " << n;
        ASSERT_EQ(a.slot(n).phase, b.slot(n).phase) << "slot " << n;
        ASSERT_EQ(a.slot(n).frequency, b.slot(n).frequency) << "slot " << n;
    }
    for (const int planet : {jupiterPlanet, earthPlanet}) {
        for (int coordinate = 1; coordinate <= 3; ++coordinate) {
            for (int power = 0; power <= 5; ++power) {
                EXPECT_EQ(a.block(planet, coordinate, power).start,
                          b.block(planet, coordinate, power).start);
                EXPECT_EQ(a.block(planet, coordinate, power).count,
                          b.block(planet, coordinate, power).count);
            }
        }
    }
    EXPECT_EQ(a.termDirectory(), b.termDirectory());
}

TEST(LoadedSweepTerms, UnchangedFilesGiveTheLoadedStoreItself) {
    const CopiedTermFiles files;
    GeometryState first = emptyState();
    loadSweepTerms(first, files.directory());
    GeometryState second = emptyState();
    loadSweepTerms(second, files.directory());
    EXPECT_EQ(second.terms.contentsId(), first.terms.contentsId());
    expectSameTerms(second.terms, first.terms);

    // Another directory with the same contents is its own load.
    const CopiedTermFiles other;
    GeometryState elsewhere = emptyState();
    loadSweepTerms(elsewhere, other.directory());
    EXPECT_NE(elsewhere.terms.contentsId(), first.terms.contentsId());
    EXPECT_EQ(elsewhere.terms.termDirectory(), other.directory());
}

// Each way a file can change after a load: the next load reads the files
// again, and refuses them where they are damaged.
TEST(LoadedSweepTerms, AChangedFileIsReadAgain) {
    struct Change {
        const char* what;
        const char* file;
        bool damaged;
    };
    const std::vector<Change> changes = {
        {"the index rewritten unchanged", TermStore::indexFileName, false},
        {"the terms rewritten unchanged", TermStore::termFileName, false},
        {"the terms zero-filled", TermStore::termFileName, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const CopiedTermFiles files;
        GeometryState first = emptyState();
        loadSweepTerms(first, files.directory());

        const fs::path path = files.scratch.path() / change.file;
        const auto size = static_cast<std::size_t>(fs::file_size(path));
        std::string bytes(size, '\0');
        if (!change.damaged) {
            std::ifstream in(path, std::ios::binary);
            in.read(bytes.data(), static_cast<std::streamsize>(size));
        }
        // A new file in place of the old, as an editor or a copy writes it.
        const fs::path written = files.scratch.path() / "written";
        std::ofstream(written, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(size));
        fs::rename(written, path);

        GeometryState second = emptyState();
        if (change.damaged) {
            EXPECT_THROW(loadSweepTerms(second, files.directory()), TermFileError);
            continue;
        }
        loadSweepTerms(second, files.directory());
        EXPECT_NE(second.terms.contentsId(), first.terms.contentsId());
        expectSameTerms(second.terms, first.terms);
    }
}

}  // namespace
}  // namespace vantrel
