// SPDX-License-Identifier: GPL-3.0-or-later
// The term store: loads one planet's blocks from planets.ndx and its run of
// terms from planets.dat into the 2430 slots, decoding each little-endian
// field from its bytes.
#include "ephem/term_store.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <limits>
#include <utility>

#include "ephem/record_file.hpp"

namespace vantrel {

namespace {

// Fills the store planet by planet from the two term files. A load reads the planet's 18 index
// blocks, checks that they fit one run of term records, reads and checks that run, and only then
// appends it at termCounter_ and writes the blocks, shifted from file records to store slots.
// Errors in the files are thrown before any slot or block changes, while a full store is merely
// reported and the load goes on. contentsId_ takes a new number whenever the contents may have
// changed.
constexpr int blocksPerPlanet = 18;
// Block b of a planet belongs to coordinate b / 6 + 1 and power b % 6: block 8 is latitude, power
// 2.
constexpr int powersPerCoordinate = 6;
// Two int16 fields, the start and then the count.
constexpr std::size_t indexRecordLength = 4;
constexpr std::size_t termRecordLength = 24;
constexpr int largestFirstStart = 32766;   // so that the first record, start + 1, is an int16
constexpr std::size_t termsPerRead = 512;  // 12 KB on the stack; one read for most planets
constexpr const char* indexFileName = TermStore::indexFileName;
constexpr const char* termFileName = TermStore::termFileName;
constexpr const char* capacityMessage = "!!! ERROR !!! Too many planetary terms !";

// Indexed by planet number, so a planet must be known to lie in 0 to 8 before its name is looked
// up.
constexpr std::array<const char*, TermStore::planetCount + 1> planetNames = {
    "planet 0", "Mercury", "Venus", "the Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune",
};
constexpr std::array<const char*, 4> coordinateNames = {"", "longitude", "latitude",
                                                        "radius vector"};

using PlanetBlocks = std::array<TermBlock, blocksPerPlanet>;

// The records of planets.dat a planet's load reads: first to first + total - 1.
struct TermRun {
    int first;
    int total;
};

int16_t decodeInt16(const unsigned char* bytes) {
    // Built unsigned and then reinterpreted, so the result does not depend on the machine's byte
    // order: 34 12 (hex) gives 4660 and FF FF gives -1.
    const auto bits = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    return std::bit_cast<int16_t>(bits);
}

// The eight bytes of a little-endian IEEE 754 double, least significant first.
double decodeDouble(const unsigned char* bytes) {
    // Each byte is widened to 64 bits before its shift; as a plain int it could not be shifted by
    // 32 or more.
    const uint64_t bits = uint64_t{bytes[0]} | uint64_t{bytes[1]} << 8 | uint64_t{bytes[2]} << 16 |
                          uint64_t{bytes[3]} << 24 | uint64_t{bytes[4]} << 32 |
                          uint64_t{bytes[5]} << 40 | uint64_t{bytes[6]} << 48 |
                          uint64_t{bytes[7]} << 56;
    return std::bit_cast<double>(bits);
}

PlanetTerm decodeTerm(const unsigned char* record) {
    return PlanetTerm{decodeDouble(record), decodeDouble(record + 8), decodeDouble(record + 16)};
}

// The shortest decimal that reads back as the same double.
std::string shortest(double value) {
    std::array<char, 32> text{};
    // The longest shortest form of a double takes 24 characters, so the 32 here cannot run out and
    // the error code needs no look.
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

// What is wrong with a term, or "" when it keeps the published series' bounds.
std::string termFault(const PlanetTerm& term) {
    // Gives an empty string for a value within its limits, both included, and the text of the
    // fault otherwise. Infinities and NaN count as outside.
    auto outside = [](const char* field, double value, double low, double high) {
        if (std::isfinite(value) && value >= low && value <= high) {
            return std::string();
        }
        return std::string(field) + " " + shortest(value) + ", outside " + shortest(low) + " to " +
               shortest(high);
    };
    // The fields are tried in the order of the record, and the first fault found is the one
    // reported.
    for (std::string fault :
         {outside("amplitude", term.amplitude, -TermStore::largestAmplitude,
                  TermStore::largestAmplitude),
          outside("phase", term.phase, 0.0, TermStore::largestPhase),
          outside("frequency", term.frequency, 0.0, TermStore::largestFrequency)}) {
        if (!fault.empty()) {
            return fault;
        }
    }
    return {};
}

std::string possessive(int16_t planet) { return std::string(planetNames[planet]) + "'s"; }

std::string recordRange(long first, long last) {
    return "records " + std::to_string(first) + " to " + std::to_string(last);
}

// Reads the planet's 18 blocks, records 18p + 1 to 18p + 18 of the index.
PlanetBlocks readPlanetBlocks(RecordFile& index, int16_t planet) {
    // Records count from 1: planet 0 has 1 to 18, and planet 3 has 55 to 72.
    const long first = blocksPerPlanet * planet + 1;
    const long last = first + blocksPerPlanet - 1;
    // Checked before the read, so that a short index is reported with the records needed and the
    // number present.
    if (index.recordCount() < last) {
        throw TermFileError(index.path() + ": " + possessive(planet) + " blocks need " +
                            recordRange(first, last) + ", the file has " +
                            std::to_string(index.recordCount()));
    }
    std::array<unsigned char, blocksPerPlanet * indexRecordLength> bytes{};
    index.positionAt(first);
    index.readNext(bytes.data(), blocksPerPlanet);
    PlanetBlocks blocks{};
    for (int b = 0; b < blocksPerPlanet; ++b) {
        const unsigned char* record = bytes.data() + b * indexRecordLength;
        blocks[b] = TermBlock{decodeInt16(record), decodeInt16(record + 2)};
    }
    return blocks;
}

// Checks that the first block's start can be positioned at and that every block
// with terms lies inside the run the load reads, so each points at slots its
// own load fills.
TermRun checkPlanetRun(const PlanetBlocks& blocks, const std::string& indexPath, int16_t planet) {
    // The first block's start fixes where the whole run begins, even when that block has no terms.
    const int firstStart = blocks[0].start;
    if (firstStart < 0 || firstStart > largestFirstStart) {
        throw TermFileError(indexPath + ": " + possessive(planet) + " first block has start " +
                            std::to_string(firstStart) + ", outside 0 to " +
                            std::to_string(largestFirstStart));
    }
    int total = 0;
    for (const TermBlock& block : blocks) {
        // A negative count adds nothing here and is skipped below, so it can neither shorten the
        // run nor hide another block's terms.
        total += std::max<int>(block.count, 0);
    }
    const TermRun run{firstStart + 1, total};
    for (int b = 0; b < blocksPerPlanet; ++b) {
        const TermBlock& block = blocks[b];
        if (block.count <= 0) {
            continue;
        }
        // With firstStart 100 and total 50 the run is records 101 to 150: a block with start 140
        // and count 10 just fits, and one with count 11 is refused. The sums are made in int and
        // so cannot overflow an int16.
        if (block.start < firstStart || block.start + block.count > firstStart + total) {
            throw TermFileError(
                indexPath + ": " + possessive(planet) + " " +
                coordinateNames[b / powersPerCoordinate + 1] + " block of power " +
                std::to_string(b % powersPerCoordinate) + " points at " + termFileName + " " +
                recordRange(block.start + 1, block.start + block.count) +
                ", outside the planet's run, " + recordRange(run.first, firstStart + total));
        }
    }
    return run;
}

void checkTermFileHolds(const RecordFile& terms, const TermRun& run, int16_t planet) {
    const long last = static_cast<long>(run.first) + run.total - 1;
    // A run without terms needs no records, so it passes whatever the file's length.
    if (run.total > 0 && terms.recordCount() < last) {
        throw TermFileError(terms.path() + ": " + possessive(planet) + " terms need " +
                            recordRange(run.first, last) + ", the file has " +
                            std::to_string(terms.recordCount()));
    }
}

// A contents number never given before in this process.
uint64_t freshContentsId() {
    static std::atomic<uint64_t> lastId{0};
    // Numbers begin at 1, so 0 is never given. Relaxed order is enough because only the uniqueness
    // of the number matters, not the order of other memory.
    return lastId.fetch_add(1, std::memory_order_relaxed) + 1;
}

// start + offset, held at the int16 limits: a block shifted past them lies past
// the capacity anyway, and stays there.
int16_t shiftedStart(int16_t start, int offset) {
    const int shifted = start + offset;
    return static_cast<int16_t>(std::clamp<int>(shifted, std::numeric_limits<int16_t>::min(),
                                                std::numeric_limits<int16_t>::max()));
}

}  // namespace

TermStore::TermStore(ConsoleSink sink)
    : sink_(std::move(sink)), termStore_(capacity), contentsId_(freshContentsId()) {}

void TermStore::openPlanetTerms(const std::string& directory) {
    // Slots from termCounter on were never written since the last reset and
    // are still zero, so only the filled ones are cleared.
    std::fill(termStore_.begin(), termStore_.begin() + (termCounter_ - 1), PlanetTerm{});
    termCounter_ = 1;
    // Put directly in front of the file names, so a directory that is not empty must end in its
    // separator.
    termDirectory_ = directory;
    contentsId_ = freshContentsId();
}

void TermStore::copyContentsFrom(const TermStore& other) {
    // The sink stays this store's own. The contents number is copied along with the contents, so
    // equal numbers stand for equal contents; the next load or reset of either store gives it a
    // new one.
    termIndex_ = other.termIndex_;
    termStore_ = other.termStore_;
    termCounter_ = other.termCounter_;
    termDirectory_ = other.termDirectory_;
    contentsId_ = other.contentsId_;
}

void TermStore::storeTerm(const PlanetTerm& term) {
    // The counter names the next free slot, so it is 2431 when the store is full. It stops there,
    // and each further term is dropped with a message of its own.
    if (termCounter_ > capacity) {
        reportFullStore();
        return;
    }
    termStore_[termCounter_ - 1] = term;
    ++termCounter_;
}

void TermStore::reportFullStore() const {
    if (sink_) {
        sink_(capacityMessage);
    } else {
        std::cerr << capacityMessage << '\n';
    }
}

void TermStore::storeRun(RecordFile& terms, int first, int total, int16_t planet) {
    std::array<unsigned char, termsPerRead * termRecordLength> bytes;  // filled by each read
    // The whole run is gathered and checked before the first term is stored. A failed read or a
    // bad term in the last record thus leaves the slots and the counter untouched.
    std::vector<PlanetTerm> run;
    run.reserve(static_cast<std::size_t>(std::max(total, 0)));
    terms.positionAt(first);
    for (int done = 0; done < total;) {
        // A run of 1200 terms is read as 512, 512 and 176.
        const int now = std::min<int>(total - done, termsPerRead);
        terms.readNext(bytes.data(), static_cast<std::size_t>(now));
        for (int k = 0; k < now; ++k) {
            const PlanetTerm term = decodeTerm(bytes.data() + k * termRecordLength);
            const std::string fault = termFault(term);
            if (!fault.empty()) {
                // The number is the file's record, counted from 1: with first 101, the fourth term
                // of the second read is record 101 + 512 + 3 = 616.
                throw TermFileError(terms.path() + ": " + possessive(planet) + " term at record " +
                                    std::to_string(first + done + k) + " has " + fault);
            }
            run.push_back(term);
        }
        done += now;
    }
    for (const PlanetTerm& term : run) {
        storeTerm(term);
    }
}

void TermStore::loadPlanetTerms(int16_t planet) {
    // This must come before the planet's name is looked up, as must the test for negative numbers
    // below.
    if (planet > planetCount) {
        return;
    }
    if (planet < 0) {
        throw TermFileError(termDirectory_ + indexFileName + ": planet " + std::to_string(planet) +
                            " has no blocks; the index holds planets 0 to 8");
    }
    const std::string purpose = "to load " + possessive(planet) + " terms";
    // Both files are opened before either is read, so a missing term file is found before any
    // check of the index.
    RecordFile index(termDirectory_ + indexFileName, indexRecordLength, purpose);
    RecordFile terms(termDirectory_ + termFileName, termRecordLength, purpose);
    const PlanetBlocks blocks = readPlanetBlocks(index, planet);
    const TermRun run = checkPlanetRun(blocks, index.path(), planet);
    checkTermFileHolds(terms, run, planet);

    // Taken before storeRun moves the counter. With the run starting at record 101 and the next
    // free slot 51, the offset is -50, so a start of 100 becomes 50 and the block's first term
    // lies in slot 51.
    const int offset = termCounter_ - run.first;
    // Renewed before anything is stored, so changed contents never keep the old number; a load
    // that then fails has a new number with the old contents.
    contentsId_ = freshContentsId();
    storeRun(terms, run.first, run.total, planet);
    for (int b = 0; b < blocksPerPlanet; ++b) {
        // Written last, once the terms are in place. Loading a planet again appends a second copy
        // and points its blocks there; the earlier slots stay taken until openPlanetTerms.
        termIndex_[blocksPerPlanet * planet + b] =
            TermBlock{shiftedStart(blocks[b].start, offset), blocks[b].count};
    }
}

void TermStore::rejectBlock(int planet, int coordinate, int power) {
    throw std::out_of_range("term index has no block for planet " + std::to_string(planet) +
                            ", coordinate " + std::to_string(coordinate) + ", power " +
                            std::to_string(power) +
                            " (planets 0 to 8, coordinates 1 to 3, powers 0 to 5)");
}

void TermStore::rejectSlot(int n) {
    throw std::out_of_range("term store has no slot " + std::to_string(n) + " (slots 1 to " +
                            std::to_string(capacity) + ")");
}

}  // namespace vantrel
