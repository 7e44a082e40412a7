// SPDX-License-Identifier: GPL-3.0-or-later
// The term-file writer: layout of the index, byte order of both files, and
// refusal of what the 16-bit fields cannot hold, with no file left half-written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/term_file_writer.hpp"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Tests the writer first in memory, then on disk. The encoders' output is read back byte by byte
// and compared with values worked out by hand, so the check does not lean on the writer's own byte
// handling. A small solar system of 303 terms serves both parts. The disk tests run in a scratch
// directory that the fixture makes before and deletes after each test.
int byteAt(const std::string& bytes, std::size_t offset) {
    // Going through unsigned char keeps bytes such as 0xF0 positive; a sign-extended one would
    // spoil the joining of bytes in recordOf.
    return static_cast<unsigned char>(bytes.at(offset));
}

// start and count of index record n (counted from 1), read back byte by byte.
BlockPlacement recordOf(const std::string& index, int n) {
    // Four bytes per record: record 37 begins at byte 144.
    const std::size_t at = 4 * static_cast<std::size_t>(n - 1);
    return BlockPlacement{byteAt(index, at) | byteAt(index, at + 1) << 8,
                          byteAt(index, at + 2) | byteAt(index, at + 3) << 8};
}

std::vector<PlanetTerm> terms(std::size_t n) {
    std::vector<PlanetTerm> list;
    for (std::size_t k = 0; k < n; ++k) {
        // The frequency is the term's position in the list, so the terms of a block differ from
        // one another.
        list.push_back(PlanetTerm{1.0, 2.0, static_cast<double>(k)});
    }
    return list;
}

// Venus with 300 longitude terms of power 0 and 1 latitude term of power 1,
// the Earth with 2 radius terms of power 5.
SolarSystemSeries smallSolarSystem() {
    SolarSystemSeries series;
    series[2 - 1].blocks[blockNumber(1, 0)] = terms(300);
    series[2 - 1].blocks[blockNumber(2, 1)] = terms(1);
    series[earth - 1].blocks[blockNumber(3, 5)] = terms(2);
    return series;
}

TEST(TermFileWriter, IndexFollowsTheLayoutRuleInLittleEndian) {
    const std::string index = encodeTermIndex(layOutTermIndex(smallSolarSystem()));
    // 162 records of 4 bytes, the 18 of planet 0 included.
    ASSERT_EQ(index.size(), 648u);
    // record 18p + 6(c - 1) + j + 1; start = records of planets.dat before the block
    struct Case {
        const char* block;
        int record;
        long start, count;
    };
    // Venus's latitude block of power 1 is record 18 * 2 + 6 * 1 + 1 + 1 = 44 and starts after the
    // 300 longitude terms. Empty blocks still carry the running start, so everything after the
    // Earth's last block stands at 303.
    const Case cases[] = {
        {"planet 0, first", 1, 0, 0},       {"planet 0, last", 18, 0, 0},
        {"Mercury, first", 19, 0, 0},       {"Venus lon power 0", 37, 0, 300},
        {"Venus lon power 1", 38, 300, 0},  {"Venus lat power 1", 44, 300, 1},
        {"Venus r power 0", 49, 301, 0},    {"Earth lon power 0", 55, 301, 0},
        {"Earth r power 5", 72, 301, 2},    {"Mars lon power 0", 73, 303, 0},
        {"Neptune r power 5", 162, 303, 0},
    };
    for (const Case& c : cases) {
        const BlockPlacement got = recordOf(index, c.record);
        EXPECT_EQ(got.start, c.start) << c.block;
        EXPECT_EQ(got.count, c.count) << c.block;
    }
    // Byte 144 begins Venus's first record, and the count follows the two bytes of the start.
    EXPECT_EQ(byteAt(index, 4 * 36 + 2), 0x2C);  // 300 = 0x012C, low byte first
    EXPECT_EQ(byteAt(index, 4 * 36 + 3), 0x01);
}

TEST(TermFileWriter, TermRecordsAreThreeLittleEndianDoubles) {
    SolarSystemSeries series;
    // These values are exact in binary with zeros in their six low bytes, so the sign and exponent
    // bytes at the end reveal the byte order. Three different values also reveal the field order:
    // amplitude, phase, frequency.
    series[jupiter - 1].blocks[blockNumber(1, 0)] = {PlanetTerm{1.0, -2.0, 0.5}};
    const std::string bytes = encodeTermRecords(series);
    const unsigned char expected[24] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F,   // 1.0
                                        0, 0, 0, 0, 0, 0, 0x00, 0xC0,   // -2.0
                                        0, 0, 0, 0, 0, 0, 0xE0, 0x3F};  // 0.5
    ASSERT_EQ(bytes.size(), 24u);
    for (std::size_t k = 0; k < 24; ++k) {
        EXPECT_EQ(byteAt(bytes, k), expected[k]) << "byte " << k;
    }
}

TEST(TermFileWriter, RefusesAStartOrCountThe16BitFieldsCannotHold) {
    struct Case {
        long start, count;
        const char* message;  // empty: accepted
    };
    // The first case sits on both upper limits at once; the others each step just past one limit.
    const Case cases[] = {
        {32766, 32767, ""},
        {32767, 0, "would start at 32767, outside 0 to 32766"},
        {-1, 0, "would start at -1, outside 0 to 32766"},
        {0, 32768, "would hold 32768 terms, outside 0 to 32767"},
        {0, -1, "would hold -1 terms, outside 0 to 32767"},
    };
    for (const Case& c : cases) {
        TermIndexLayout layout{};
        // All other blocks are zero and valid, so only this one can be refused. Its place is 90 +
        // 9 = 99 from 0, hence record 100 in the message.
        layout[blocksPerPlanet * jupiter + blockNumber(2, 3)] = BlockPlacement{c.start, c.count};
        if (std::string(c.message).empty()) {
            EXPECT_NO_THROW(encodeTermIndex(layout)) << c.start << " " << c.count;
            continue;
        }
        try {
            encodeTermIndex(layout);
            // Reached only if nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "no error for start " << c.start << ", count " << c.count;
        } catch (const TermFileLayoutError& error) {
            const std::string text = error.what();
            EXPECT_NE(
                text.find(
                    "planets.ndx: Jupiter's block of coordinate 2, power 3 (index record 100)"),
                std::string::npos)
                << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
        }
    }
}

class TermFileDirectory : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's directory.
        directory_ = fs::temp_directory_path() /
                     ("vantrel-writer-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory_);
        fs::create_directories(directory_);
    }
    void TearDown() override { fs::remove_all(directory_); }

    std::string contents(const char* name) const {
        std::ifstream in(directory_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void put(const char* name, const std::string& text) const {
        // The unnamed stream closes at the end of the statement, so the text is in the file before
        // the next step.
        std::ofstream(directory_ / name) << text;
    }
    std::size_t fileCount() const {
        // Counts every entry, so a temporary file left behind shows up as a third.
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(directory_), fs::directory_iterator()));
    }

    fs::path directory_;
};

TEST_F(TermFileDirectory, ReplacesBothFilesAndLeavesNothingElse) {
    put("planets.ndx", "old index");
    put("planets.dat", "old terms");
    writeTermFiles(smallSolarSystem(), directory_);
    EXPECT_EQ(contents("planets.ndx"), encodeTermIndex(layOutTermIndex(smallSolarSystem())));
    // 300 + 1 + 2 terms of three 8-byte doubles each.
    EXPECT_EQ(contents("planets.dat").size(), 303u * 24u);
    EXPECT_EQ(fileCount(), 2u);
}

TEST_F(TermFileDirectory, TooManyTermsLeaveTheOldFilesUntouched) {
    // 32767 terms before Venus: Venus's first block would start at 32767.
    SolarSystemSeries series = smallSolarSystem();
    // Mercury's count of 32767 is itself allowed; it is the start it pushes onto Venus that
    // exceeds 32766.
    series[0].blocks[blockNumber(1, 0)] = terms(32767);
    put("planets.ndx", "old index");
    put("planets.dat", "old terms");
    // The error comes from encoding, before any temporary file exists, so the directory must still
    // hold just the two old files.
    EXPECT_THROW(writeTermFiles(series, directory_), TermFileLayoutError);
    EXPECT_EQ(contents("planets.ndx"), "old index");
    EXPECT_EQ(contents("planets.dat"), "old terms");
    EXPECT_EQ(fileCount(), 2u);
}

TEST(TermFileWriter, RefusesAMissingOutputDirectory) {
    // The series itself can be encoded, so the error comes from the directory check, which does
    // not create the directory.
    EXPECT_THROW(writeTermFiles(smallSolarSystem(), "/nonexistent-vantrel-output"),
                 TermFileWriteError);
}

}  // namespace
}  // namespace vantrel
