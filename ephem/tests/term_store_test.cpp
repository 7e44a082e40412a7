// SPDX-License-Identifier: GPL-3.0-or-later
// The term store loading fixture term files: slots and renumbered blocks,
// empty and negative blocks, a planet in the middle of the term file, the
// capacity of 2430 terms, the reset, the directory prefix and the errors.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

#include <array>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ephem/planet_position.hpp"
#include "ephem/term_store.hpp"
#include "term_file_fixture.hpp"

namespace vantrel {
namespace {

using term_fixture::FixturePlanet;
using term_fixture::layoutIndex;
using term_fixture::numberedTerms;
using term_fixture::TermFileFixture;

// Planet numbers index the file in steps of 18 records, so the Earth's blocks are records 55 to 72
// and Jupiter's are records 91 to 108.
constexpr int16_t earth = 3;
constexpr int16_t jupiter = 5;
// The tests compare this text exactly. The store passes it to its message callback once for each
// term it has to drop.
constexpr const char* capacityMessage = "!!! ERROR !!! Too many planetary terms !";

// Earth's terms are records 1 to 8 of planets.dat, Jupiter's records 9 to 21.
// The Earth's latitude block of power 1 has a negative count; several blocks are empty.
const FixturePlanet earthRun{earth, 0, {2, 1, 0, 0, 0, 0, 1, -3, 1, 0, 0, 0, 2, 1, 0, 0, 0, 0}};
// The first start 8 equals the Earth's eight terms, so the two runs touch without a gap. The last
// block, radius vector power 5, holds one term after three empty blocks, which shows that loading
// goes on past empty blocks to the end of the planet.
const FixturePlanet jupiterRun{jupiter, 8, {3, 2, 1, 0, 0, 0, 2, 0, 1, 0, 0, 0, 2, 1, 0, 0, 0, 1}};
constexpr int earthTermCount = 8;
constexpr int jupiterTermCount = 13;

// Each block of the planet holds the count of its file record and its slots
// hold, in order, the records the file block names (numbered terms carry their
// record number as amplitude).
void expectBlocksHoldRecords(const TermStore& store, const std::vector<TermBlock>& fileIndex,
                             int16_t planet) {
    // Coordinates count from 1 and powers from 0, while the file index is a flat vector from 0.
    // Jupiter's radius vector block of power 0 is entry 18 * 5 + 6 * 2 + 0 = 102.
    for (int c = 1; c <= 3; ++c) {
        for (int j = 0; j <= 5; ++j) {
            const TermBlock& file = fileIndex[18 * planet + 6 * (c - 1) + j];
            const TermBlock& loaded = store.block(planet, c, j);
            SCOPED_TRACE("planet " + std::to_string(planet) + " coordinate " + std::to_string(c) +
                         " power " + std::to_string(j));
            EXPECT_EQ(loaded.count, file.count);
            // Starts are one less than the first record or slot, hence start + k with k from 1. A
            // zero or negative count skips the loop, so only the count is compared for such a
            // block.
            for (int k = 1; k <= file.count; ++k) {
                EXPECT_EQ(store.slot(loaded.start + k).amplitude, file.start + k);
            }
        }
    }
}

// Collects the 18 starts in the file's block order, so that one comparison shows where a planet's
// whole layout went.
std::vector<int16_t> blockStarts(const TermStore& store, int16_t planet) {
    std::vector<int16_t> starts;
    for (int c = 1; c <= 3; ++c) {
        for (int j = 0; j <= 5; ++j) {
            starts.push_back(store.block(planet, c, j).start);
        }
    }
    return starts;
}

TEST(TermStore, JupiterThenEarthInTheProgramsOrder) {
    TermFileFixture files;
    const std::vector<TermBlock> index = layoutIndex({earthRun, jupiterRun});
    files.writeIndex(index);
    files.writeTerms(numberedTerms(earthTermCount + jupiterTermCount));

    std::vector<std::string> lines;
    // The callback holds a reference to lines, so lines is declared first and outlives the store.
    TermStore store([&](const std::string& line) { lines.push_back(line); });
    store.openPlanetTerms(files.prefix());
    // The order of the calls decides the slots, not the order in the file: Jupiter's records 9 to
    // 21 go to slots 1 to 13, then the Earth's records 1 to 8 go to slots 14 to 21.
    store.loadPlanetTerms(jupiter);
    store.loadPlanetTerms(earth);

    // Jupiter from slot 1; the Earth from the slot after Jupiter's last term, so
    // its first block's start is Jupiter's number of terms. Empty blocks keep
    // the start the next block with terms has.
    const std::vector<int16_t> jupiterStarts = {0, 3, 5, 6, 6,  6,  6,  8,  8,
                                                9, 9, 9, 9, 11, 12, 12, 12, 12};
    const std::vector<int16_t> earthStarts = {13, 15, 16, 16, 16, 16, 16, 17, 17,
                                              18, 18, 18, 18, 20, 21, 21, 21, 21};
    EXPECT_EQ(blockStarts(store, jupiter), jupiterStarts);
    EXPECT_EQ(blockStarts(store, earth), earthStarts);
    // The counter is the next free slot, not the number of terms: 21 terms leave it at 22.
    EXPECT_EQ(store.termCounter(), 1 + jupiterTermCount + earthTermCount);
    expectBlocksHoldRecords(store, index, jupiter);
    expectBlocksHoldRecords(store, index, earth);
    EXPECT_EQ(store.block(earth, 2, 1).count, -3);  // read nothing, kept as the file has it
    EXPECT_EQ(store.slot(22).amplitude, 0.0);       // nothing stored past the two runs
    EXPECT_TRUE(lines.empty());
}

TEST(TermStore, PlanetInTheMiddleOfTheTermFile) {
    TermFileFixture files;
    // Four terms with 1000 records before them. The run is records 1001 to 1004, and a file of
    // 1010 records also leaves some after it that must not be loaded.
    const FixturePlanet middle{
        jupiter, 1000, {2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}};
    const std::vector<TermBlock> index = layoutIndex({middle});
    files.writeIndex(index);
    files.writeTerms(numberedTerms(1010));

    TermStore store;
    store.openPlanetTerms(files.prefix());
    store.loadPlanetTerms(jupiter);

    EXPECT_EQ(store.slot(1).amplitude, 1001.0);  // loaded from record 1001 on
    // File starts 1000, 1002 and 1003 become 0, 2 and 3: the planet's first start is taken off,
    // since its run begins in slot 1 here.
    const std::vector<int16_t> starts = {0, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4};
    EXPECT_EQ(blockStarts(store, jupiter), starts);
    expectBlocksHoldRecords(store, index, jupiter);
    EXPECT_EQ(store.termCounter(), 5);
}

// A count of 300 needs both bytes of its field; with the bytes swapped it would read as 11265. The
// comparisons below are exact because decoding copies bits and must not round.
TEST(TermStore, FieldsDecodeExactlyFromLittleEndianBytes) {
    // 300 terms (count bytes 2C 01) of values that use all eight bytes.
    TermFileFixture files;
    std::array<int16_t, 18> counts{};
    counts[12] = 300;
    files.writeIndex(layoutIndex({{jupiter, 0, counts}}));
    // The values also have to pass the loader's range checks. The phase is the upper limit named
    // in the range errors further down, so that limit itself is accepted.
    const PlanetTerm awkward{-1.2345678901234567e-5, 6.283185307179586, 52993.487962198142};
    // All records are alike, so this test shows that the fields decode correctly but not which
    // record reached which slot. The tests with numbered terms cover that.
    files.writeTerms(std::vector<PlanetTerm>(300, awkward));

    TermStore store;
    store.openPlanetTerms(files.prefix());
    store.loadPlanetTerms(jupiter);

    EXPECT_EQ(store.block(jupiter, 3, 0).count, 300);
    for (int n : {1, 150, 300}) {
        EXPECT_EQ(store.slot(n).amplitude, awkward.amplitude);
        EXPECT_EQ(store.slot(n).phase, awkward.phase);
        EXPECT_EQ(store.slot(n).frequency, awkward.frequency);
    }
}

// Tests the exact fit and then one and three terms too many. The surplus is reported and dropped
// without an exception, and the terms already stored stay usable.
TEST(TermStore, CapacityOf2430Terms) {
    // One block of N terms of 1e-4 rad each at phase 0 (frequency = record
    // number): the longitude at T = 0 is 1e-4 rad times the terms stored.
    struct Case {
        int terms;
        int messages;
        double longitude;  // radians
    };
    const Case cases[] = {
        {2430, 0, 0.2430},
        {2431, 1, 0.2430},
        {2433, 3, 0.2430},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.terms) + " terms");
        TermFileFixture files;
        std::array<int16_t, 18> counts{};
        counts[0] = static_cast<int16_t>(c.terms);
        files.writeIndex(layoutIndex({{jupiter, 0, counts}}));
        std::vector<PlanetTerm> terms;
        for (int n = 1; n <= c.terms; ++n) {
            // At T = 0 the frequency has no effect on the sum, so it is free to carry the record
            // number and show below which term ended up in the last slot.
            terms.push_back({1e-4, 0.0, static_cast<double>(n)});
        }
        files.writeTerms(terms);

        std::vector<std::string> lines;
        TermStore store([&](const std::string& line) { lines.push_back(line); });
        store.openPlanetTerms(files.prefix());
        store.loadPlanetTerms(jupiter);

        // One message is expected per dropped term: 2433 terms give 2433 - 2430 = 3. For 2430
        // terms the expected vector is empty.
        EXPECT_EQ(lines, std::vector<std::string>(c.messages, capacityMessage));
        // The counter stops one past the last slot however many terms are dropped, so it does not
        // tell a store that is exactly full from one that overflowed.
        EXPECT_EQ(store.termCounter(), 2431);
        EXPECT_EQ(store.slot(2430).frequency, 2430.0);  // the last slot keeps the 2430th term
        EXPECT_THROW(store.slot(2431), std::out_of_range);
        // The block still counts every term, but only slots 1 to 2430 are summed.
        EXPECT_EQ(store.block(jupiter, 1, 0).count, c.terms);
        const double tolerance = 1e-12;  // radians, 2e-7 arcsecond
        // With 2431 or 2433 in the block's count, the summation has to stop at the last slot by
        // itself. One term more or less would move the result by 1e-4, far beyond the tolerance,
        // which only allows for rounding in 2430 additions.
        EXPECT_NEAR(heliocentricPosition(store, jupiter, 0.0).lon, c.longitude, tolerance);
    }
}

// Jupiter alone fills the store, so all three of the Earth's terms, two of longitude and one of
// radius vector, are dropped with a message each. The load still returns normally.
TEST(TermStore, AFullStoreDropsALaterPlanet) {
    TermFileFixture files;
    std::array<int16_t, 18> jupiterCounts{};
    jupiterCounts[0] = 2430;
    std::array<int16_t, 18> earthCounts{};
    earthCounts[0] = 2;
    earthCounts[12] = 1;
    files.writeIndex(layoutIndex({{jupiter, 0, jupiterCounts}, {earth, 2430, earthCounts}}));
    files.writeTerms(numberedTerms(2433));

    int messages = 0;
    TermStore store([&](const std::string&) { ++messages; });
    store.openPlanetTerms(files.prefix());
    store.loadPlanetTerms(jupiter);
    store.loadPlanetTerms(earth);

    EXPECT_EQ(messages, 3);
    EXPECT_EQ(store.termCounter(), 2431);
    EXPECT_EQ(store.block(earth, 1, 0).start, 2430);  // its terms would begin in slot 2431
    // The Earth's blocks now lie wholly past the last slot, so the sums are exactly 0. Any of its
    // terms that were summed would show, as their amplitudes are 2431 to 2433.
    const SphericalPos position = heliocentricPosition(store, earth, 0.0);
    EXPECT_EQ(position.lon, 0.0);
    EXPECT_EQ(position.radius, 0.0);
}

TEST(TermStore, ResetKeepsTheIndexAndASecondLoadAppends) {
    TermFileFixture files;
    const std::vector<TermBlock> index = layoutIndex({earthRun, jupiterRun});
    files.writeIndex(index);
    files.writeTerms(numberedTerms(earthTermCount + jupiterTermCount));

    TermStore store;
    store.openPlanetTerms(files.prefix());
    store.loadPlanetTerms(jupiter);
    // Loading a planet again does not replace its first copy. It takes another 13 slots, 14 to 26,
    // and moves the planet's blocks there, so repeated loads without a reset use up the capacity.
    store.loadPlanetTerms(jupiter);
    EXPECT_EQ(store.termCounter(), 1 + 2 * jupiterTermCount);
    EXPECT_EQ(store.block(jupiter, 1, 0).start, jupiterTermCount);  // points at the second copy
    expectBlocksHoldRecords(store, index, jupiter);
    EXPECT_EQ(store.slot(1).amplitude, 9.0);  // the first copy keeps its slots

    // Taken after the second load, so these starts begin at 13. The checks after the reset look
    // for these same values.
    const std::vector<int16_t> jupiterStarts = blockStarts(store, jupiter);
    // Opening again zeroes the slots and sets the counter back to 1 but leaves the block table
    // alone. Jupiter's blocks still name slots 14 to 26 although its terms are gone, so it has to
    // be loaded again before its position is computed.
    store.openPlanetTerms(files.prefix());
    EXPECT_EQ(store.termCounter(), 1);
    EXPECT_EQ(store.slot(1).amplitude, 0.0);
    EXPECT_EQ(blockStarts(store, jupiter), jupiterStarts);
    store.loadPlanetTerms(earth);
    EXPECT_EQ(store.block(earth, 1, 0).start, 0);
    EXPECT_EQ(blockStarts(store, jupiter), jupiterStarts);
}

// The directory does not exist, so any attempt to open a file would throw TermFileError. Planet 9
// is the first number past the index's 0 to 8 and returns quietly, whereas a negative number is an
// error, as the bad file cases show.
TEST(TermStore, PlanetsAboveEightOpenNoFile) {
    TermStore store;
    store.openPlanetTerms("/nonexistent-ephem-directory/");
    for (int16_t planet : {int16_t{9}, int16_t{127}}) {
        EXPECT_NO_THROW(store.loadPlanetTerms(planet)) << planet;
    }
    EXPECT_EQ(store.termCounter(), 1);
}

// Changes the working directory for one test and puts it back.
class WorkingDirectory {
  public:
    // The old directory is saved in the initialiser list, before the change. If the change throws,
    // the destructor does not run, and none is needed because the directory is still the old one.
    explicit WorkingDirectory(const std::filesystem::path& to)
        : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(to);
    }
    ~WorkingDirectory() { std::filesystem::current_path(saved_); }
    // A copy would restore the directory a second time, possibly after later code had changed it.
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  private:
    std::filesystem::path saved_;
};

TEST(TermStore, DirectoryIsPutInFrontUnchanged) {
    // Two terms in the working directory's files, five in eph/.
    TermFileFixture files;
    // The fixture's writer opens files but creates no directories, so eph has to exist before the
    // files in it are written.
    std::filesystem::create_directory(files.directory() / "eph");
    std::array<int16_t, 18> two{};
    two[0] = 2;
    std::array<int16_t, 18> five{};
    five[0] = 5;
    files.writeIndex(layoutIndex({{jupiter, 0, two}}));
    files.writeTerms(numberedTerms(2));
    files.writeIndex(layoutIndex({{jupiter, 0, five}}), "eph/planets.ndx");
    files.writeTerms(numberedTerms(5), "eph/planets.dat");

    // Declared after the fixture, so it is destroyed first: the process leaves the temporary
    // directory before that directory is removed.
    const WorkingDirectory inFixture(files.directory());
    struct Case {
        const char* directory;
        int termsLoaded;
    };
    // The number of terms tells which pair of files was read. An empty directory gives bare file
    // names, which resolve against the working directory.
    for (const Case& c : {Case{"", 2}, Case{"eph/", 5}}) {
        TermStore store;
        store.openPlanetTerms(c.directory);
        EXPECT_EQ(store.termDirectory(), c.directory);
        store.loadPlanetTerms(jupiter);
        EXPECT_EQ(store.termCounter(), 1 + c.termsLoaded) << '"' << c.directory << '"';
    }
    // No separator is added: "eph" names ephplanets.ndx.
    TermStore store;
    store.openPlanetTerms("eph");
    try {
        store.loadPlanetTerms(jupiter);
        ADD_FAILURE() << "no TermFileError";
    } catch (const TermFileError& e) {
        // rfind with position 0 tests for a prefix. The name at the front of the message shows the
        // path that was built.
        EXPECT_EQ(std::string(e.what()).rfind("ephplanets.ndx: ", 0), 0u) << e.what();
    }
}

// Jupiter's six terms (two per coordinate) with the fifth record replaced.
void writeSixWithFifth(const TermFileFixture& files, const PlanetTerm& fifth) {
    // Blocks 0, 6 and 12 are power 0 of longitude, latitude and radius vector, so the fifth record
    // is the first radius vector term. The other five hold values within the accepted ranges,
    // which leaves the fifth as the only cause of an error.
    std::array<int16_t, 18> six{};
    six[0] = 2;
    six[6] = 2;
    six[12] = 2;
    files.writeIndex(layoutIndex({{jupiter, 0, six}}));
    std::vector<PlanetTerm> terms = numberedTerms(6);
    terms[4] = fifth;
    files.writeTerms(terms);
}

TEST(TermStore, BadFilesGiveClearErrors) {
    std::array<int16_t, 18> sixHundred{};
    sixHundred[0] = 600;
    std::array<int16_t, 18> six{};
    six[0] = 2;
    six[6] = 2;
    six[12] = 2;
    struct Case {
        const char* what;
        std::function<void(const TermFileFixture&)> write;
        int16_t planet;
        std::string message;  // after the fixture's directory
    };
    const Case cases[] = {
        {"no files", [](const TermFileFixture&) {}, jupiter,
         "planets.ndx: cannot be opened to load Jupiter's terms: No such file or directory"},
        {"no term file",
         [&](const TermFileFixture& f) {
             f.writeIndex(layoutIndex({{jupiter, 0, six}}));
         },
         jupiter,
         "planets.dat: cannot be opened to load Jupiter's terms: No such file or directory"},
        {"index too short for Jupiter",
         [](const TermFileFixture& f) {
             // 100 records would be enough for the Earth, which needs 72, but not for Jupiter,
             // which needs 108. The length is checked against the planet asked for, not against
             // the full 162.
             f.writeIndex(std::vector<TermBlock>(100, TermBlock{0, 0}));
             f.writeTerms({});
         },
         jupiter, "planets.ndx: Jupiter's blocks need records 91 to 108, the file has 100"},
        {"index too short for the Earth",
         [](const TermFileFixture& f) {
             f.writeIndex(std::vector<TermBlock>(60, TermBlock{0, 0}));
             f.writeTerms({});
         },
         earth, "planets.ndx: the Earth's blocks need records 55 to 72, the file has 60"},
        {"term file too short",
         [&](const TermFileFixture& f) {
             // The run ends at record 1200 + 600 = 1800, while the file stops at 1100, before the
             // run even begins.
             f.writeIndex(layoutIndex({{jupiter, 1200, sixHundred}}));
             f.writeTerms(numberedTerms(1100));
         },
         jupiter, "planets.dat: Jupiter's terms need records 1201 to 1800, the file has 1100"},
        {"first start past 32766",
         [&](const TermFileFixture& f) {
             // All counts are zero here, so the first start is checked even for a planet without
             // terms.
             f.writeIndex(layoutIndex({{jupiter, 32767, {}}}));
             f.writeTerms({});
         },
         jupiter, "planets.ndx: Jupiter's first block has start 32767, outside 0 to 32766"},
        {"negative first start",
         [&](const TermFileFixture& f) {
             f.writeIndex(layoutIndex({{jupiter, -1, six}}));
             f.writeTerms(numberedTerms(6));
         },
         jupiter, "planets.ndx: Jupiter's first block has start -1, outside 0 to 32766"},
        {"block outside the planet's run",
         [&](const TermFileFixture& f) {
             std::vector<TermBlock> index = layoutIndex({{jupiter, 0, six}});
             index[18 * jupiter + 12].start = 5000;
             f.writeIndex(index);
             // Records 5001 and 5002 do exist in this file, so the refusal comes from the rule
             // that a block stays within its planet's run, not from the file's length. The counts
             // add up to 6, hence records 1 to 6.
             f.writeTerms(numberedTerms(6000));
         },
         jupiter,
         "planets.ndx: Jupiter's radius vector block of power 0 points at planets.dat "
         "records 5001 to 5002, outside the planet's run, records 1 to 6"},
        {"a FIFO for the index, which must not block",
         [](const TermFileFixture& f) {
             // Opening a FIFO for reading normally waits for a writer, and there is none here, so
             // a plain open would hang the test instead of failing it.
             ASSERT_EQ(mkfifo((f.directory() / "planets.ndx").c_str(), 0600), 0);
         },
         jupiter,
         "planets.ndx: is a device, FIFO or socket, not a regular file, to load Jupiter's terms"},
        {"a FIFO for the terms",
         [&](const TermFileFixture& f) {
             f.writeIndex(layoutIndex({{jupiter, 0, six}}));
             ASSERT_EQ(mkfifo((f.directory() / "planets.dat").c_str(), 0600), 0);
         },
         jupiter,
         "planets.dat: is a device, FIFO or socket, not a regular file, to load Jupiter's terms"},
        // Values the published series never hold; the record is the file's.
        {"a NaN amplitude",
         [&](const TermFileFixture& f) {
             // Comparisons with NaN are false, so a check that only asks whether the value is
             // below the minimum or above the maximum would let it through.
             writeSixWithFifth(f, {NAN, 1.0, 2.0});
         },
         jupiter,
         "planets.dat: Jupiter's term at record 5 has amplitude nan, outside -26088.15 "
         "to 26088.15"},
        {"an infinite frequency",
         [&](const TermFileFixture& f) {
             writeSixWithFifth(f, {1.0, 1.0, INFINITY});
         },
         jupiter,
         "planets.dat: Jupiter's term at record 5 has frequency inf, outside 0 to "
         "417406.46"},
        {"a negative phase",
         [&](const TermFileFixture& f) {
             writeSixWithFifth(f, {1.0, -0.5, 2.0});
         },
         jupiter,
         "planets.dat: Jupiter's term at record 5 has phase -0.5, outside 0 to "
         "6.283185307179586"},
        {"an amplitude past the largest published",
         [&](const TermFileFixture& f) {
             writeSixWithFifth(f, {-3e4, 1.0, 2.0});
         },
         jupiter,
         "planets.dat: Jupiter's term at record 5 has amplitude -30000, outside "
         "-26088.15 to 26088.15"},
        {"a frequency past the largest published",
         [&](const TermFileFixture& f) {
             writeSixWithFifth(f, {1.0, 1.0, 5e5});
         },
         jupiter,
         "planets.dat: Jupiter's term at record 5 has frequency 5e+05, outside 0 to "
         "417406.46"},
        {"negative planet number",
         [&](const TermFileFixture& f) {
             // The index is complete, with 162 empty records, so only the planet number is at
             // fault. Used unchecked, -1 would give the record offset -18.
             f.writeIndex(layoutIndex({}));
             f.writeTerms({});
         },
         -1, "planets.ndx: planet -1 has no blocks; the index holds planets 0 to 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TermFileFixture files;
        c.write(files);
        TermStore store;
        store.openPlanetTerms(files.prefix());
        try {
            store.loadPlanetTerms(c.planet);
            ADD_FAILURE() << "no TermFileError";
        } catch (const TermFileError& e) {
            // The whole message is compared, with the fixture's directory in front, so a change of
            // wording in the loader has to be made here too.
            EXPECT_EQ(e.what(), files.prefix() + c.message);
        }
        // The checks come before the store changes.
        EXPECT_EQ(store.termCounter(), 1);
        // Where the fixture's index is good and only planets.dat is bad, the file's count for this
        // block is 2 or 600. A 0 here shows that the blocks are not taken over until the terms
        // have passed as well.
        EXPECT_EQ(store.block(jupiter, 1, 0).count, 0);
    }
}

TEST(TermStore, TruncatedLastRecordIsNotCounted) {
    TermFileFixture files;
    std::array<int16_t, 18> counts{};
    counts[0] = 3;
    files.writeIndex(layoutIndex({{jupiter, 0, counts}}));
    files.writeTerms(numberedTerms(3));
    // A record is three 8-byte fields, 24 bytes. Cutting one byte leaves 71, which holds two whole
    // records, and the message has to say 2 rather than round up to 3.
    std::filesystem::resize_file(files.directory() / "planets.dat", 3 * 24 - 1);

    TermStore store;
    store.openPlanetTerms(files.prefix());
    try {
        store.loadPlanetTerms(jupiter);
        ADD_FAILURE() << "no TermFileError";
    } catch (const TermFileError& e) {
        EXPECT_EQ(e.what(), files.prefix() +
                                "planets.dat: Jupiter's terms need records 1 to 3, the file has 2");
    }
}

}  // namespace
}  // namespace vantrel
