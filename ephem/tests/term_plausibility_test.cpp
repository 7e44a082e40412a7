// SPDX-License-Identifier: GPL-3.0-or-later
// The check that the loaded series describe the Earth and Jupiter: the
// shipped files pass; files of the right layout with the wrong numbers (all
// zeros, another planet's series in the Earth's or Jupiter's place) are
// refused with the file, the planet and the quantity named.
#include "ephem/term_plausibility.hpp"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

const fs::path shipped = EPHEM_TERM_FILE_DIR;

// A directory of its own with copies of the shipped files, removed after.
class TermFileCopy {
  public:
    TermFileCopy() {
        std::string pattern = (fs::temp_directory_path() / "plausible-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        for (const char* name : {"planets.ndx", "planets.dat"}) {
            fs::copy_file(shipped / name, path_ / name);
        }
    }
    ~TermFileCopy() { fs::remove_all(path_); }
    std::string prefix() const { return path_.string() + "/"; }

    // Puts planet `from`'s 18 index records in the place of planet `to`'s.
    void moveBlocks(int from, int to) const {
        std::fstream index(path_ / "planets.ndx", std::ios::in | std::ios::out | std::ios::binary);
        std::vector<char> records(72);
        index.seekg(72 * from);
        index.read(records.data(), 72);
        index.seekp(72 * to);
        index.write(records.data(), 72);
    }
    void zeroTerms() const {
        const auto size = static_cast<std::size_t>(fs::file_size(path_ / "planets.dat"));
        std::ofstream(path_ / "planets.dat", std::ios::binary) << std::string(size, '\0');
    }

  private:
    fs::path path_;
};

TEST(TermPlausibility, ShippedFilesPassAndWrongSeriesAreRefused) {
    struct Case {
        const char* what;
        std::function<void(const TermFileCopy&)> damage;
        std::string message;  // empty: accepted
    };
    const Case cases[] = {
        {"the shipped files", [](const TermFileCopy&) {}, ""},
        {"all zeros", [](const TermFileCopy& c) { c.zeroTerms(); },
         "planets.dat: the Earth's semi-major axis (its largest radius term) comes out 0 AU, "
         "where it lies between 0.99 and 1.01 AU: these terms do not describe the planets"},
        {"Mars's series as the Earth's", [](const TermFileCopy& c) { c.moveBlocks(4, 3); },
         "the Earth's semi-major axis (its largest radius term) comes out 1.53"},
        {"Saturn's series as Jupiter's", [](const TermFileCopy& c) { c.moveBlocks(6, 5); },
         "Jupiter's semi-major axis (its largest radius term) comes out 9.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TermFileCopy copy;
        c.damage(copy);
        TermStore store([](const std::string&) {});
        store.openPlanetTerms(copy.prefix());
        store.loadPlanetTerms(5);
        store.loadPlanetTerms(3);
        if (c.message.empty()) {
            EXPECT_NO_THROW(checkEarthAndJupiterTerms(store));
            continue;
        }
        try {
            checkEarthAndJupiterTerms(store);
            ADD_FAILURE() << "accepted";
        } catch (const TermFileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            EXPECT_EQ(std::string(error.what()).rfind(copy.prefix(), 0), 0U) << error.what();
        }
    }
}

}  // namespace
}  // namespace vantrel
