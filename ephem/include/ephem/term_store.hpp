// SPDX-License-Identifier: GPL-3.0-or-later
// The planetary term files planets.ndx / planets.dat and the in-memory term store.
// The shipped files hold the VSOP87D series (Bretagnon & Francou, "Planetary
// theories in rectangular and spherical variables: VSOP87 solutions", A&A 202,
// 309 (1988)) truncated by tools/vsop_terms; their accuracy is stated at
// heliocentricPosition.
//
// planets.ndx: headerless 4-byte records numbered from 1; record 18p + 6(c - 1) + j + 1
// is the block of planet p (0 to 8), coordinate c (1 longitude, 2 latitude, 3 radius
// vector) and power j (0 to 5): start (int16, little-endian; the records of
// planets.dat before the block's first term), then count (int16, little-endian).
// planets.dat: headerless 24-byte records numbered from 1, each amplitude, phase and
// frequency as little-endian IEEE 754 doubles. A planet's terms form one consecutive
// run of records in block order (coordinate outer, power inner).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ephem/term_file_error.hpp"

namespace vantrel {

class RecordFile;

// One periodic term: amplitude * cos(phase + frequency * tau).
struct PlanetTerm {
    double amplitude;  // radians (longitude, latitude) or AU (radius vector)
    double phase;      // radians
    double frequency;  // radians per Julian millennium
};

// Where one block's terms lie: store slots start + 1 to start + count.
struct TermBlock {
    int16_t start;
    int16_t count;
};

// Receives each console line the store has to show (the capacity message).
using ConsoleSink = std::function<void(const std::string& line)>;

class TermStore {
  public:
    static constexpr int capacity = 2430;
    static constexpr int planetCount = 8;  // planets 1 to 8; index place 0 unused
    // The two files' names within the store's directory.
    static constexpr const char* indexFileName = "planets.ndx";
    static constexpr const char* termFileName = "planets.dat";

    // The bounds every loaded term keeps, from the published VSOP87D files of
    // the eight planets (all three coordinates, powers 0 to 5; Bretagnon &
    // Francou, A&A 202, 309, 1988, as distributed by the CDS, catalogue
    // VI/81). A term outside them, or not a finite number, is a damaged file,
    // not a truncation of the series.
    //  - |amplitude| up to 26088.147062227 rad, Mercury's longitude term of
    //    power 1 (its mean motion), rounded up;
    //  - phase from 0 to 6.28311558823 rad: every phase is reduced to [0, 2pi];
    //  - frequency from 0 (the constant and secular terms) to
    //    417406.4502651872 rad per Julian millennium, rounded up.
    static constexpr double largestAmplitude = 26088.15;
    static constexpr double largestPhase = 6.283185307179586;  // 2pi
    static constexpr double largestFrequency = 417406.46;

    // Given the sink for console lines; without one they go to standard error.
    // The store starts empty (termCounter 1, every slot and block zero).
    explicit TermStore(ConsoleSink sink = {});

    // Empties the store (termCounter 1, all slots zero) and remembers the
    // directory put unchanged in front of both file names ("eph/" names
    // eph/planets.ndx; "" the working directory). The index is not cleared.
    void openPlanetTerms(const std::string& directory);
    // Appends planet p's terms to the store from termCounter on and sets its
    // 18 blocks to the slots they went to. Planets above 8 are ignored (no file
    // is opened); a negative count reads nothing. A term met while termCounter
    // exceeds capacity is read and dropped, and the sink gets
    // "!!! ERROR !!! Too many planetary terms !" for it; termCounter then stays
    // at capacity + 1 and blocks past it point beyond the store.
    // Throws TermFileError naming the file, the planet and what is wrong: a file
    // missing or unreadable, an index too short for the planet's 18 records, a
    // first block's start outside 0 to 32766, a block outside the planet's run,
    // a term file that ends before the run does, or a term (named by its
    // record) that is not finite or lies outside the published series' bounds
    // (largestAmplitude, largestPhase, largestFrequency above). Either
    // file must be a regular file, opened without blocking. These checks come
    // before any slot or block is changed.
    void loadPlanetTerms(int16_t planet);

    // Takes other's terms, blocks, termCounter, directory and contentsId,
    // keeping this store's own sink (the copy names the same contents).
    void copyContentsFrom(const TermStore& other);

    // Block of planet p (0 to 8), coordinate c (1 to 3), power j (0 to 5).
    // Throws std::out_of_range for any other place.
    const TermBlock& block(int planet, int coordinate, int power) const {
        if (planet < 0 || planet > planetCount || coordinate < 1 || coordinate > 3 || power < 0 ||
            power > 5) {
            rejectBlock(planet, coordinate, power);
        }
        return termIndex_[18 * planet + 6 * (coordinate - 1) + power];
    }
    // Slot n of the store, 1 to capacity. Throws std::out_of_range otherwise.
    const PlanetTerm& slot(int n) const {
        if (n < 1 || n > capacity) {
            rejectSlot(n);
        }
        return termStore_[n - 1];
    }
    // The next free slot: 1 after a reset, capacity + 1 once the store is full.
    int16_t termCounter() const { return termCounter_; }
    const std::string& termDirectory() const { return termDirectory_; }
    // A number that names the store's contents: each reset and each load gives
    // the store a number no store of this process had before, and a copy keeps
    // its original's. Caches of values computed from the terms key on it.
    uint64_t contentsId() const { return contentsId_; }

  private:
    [[noreturn]] static void rejectBlock(int planet, int coordinate, int power);
    [[noreturn]] static void rejectSlot(int n);
    // Reads records first to first + total - 1 of the term file, checks every
    // term against the published series' bounds, then puts them in the store.
    void storeRun(RecordFile& terms, int first, int total, int16_t planet);
    // Puts a term into slot termCounter, or drops it with the capacity message.
    void storeTerm(const PlanetTerm& term);
    void reportFullStore() const;

    ConsoleSink sink_;
    std::array<TermBlock, 9 * 18> termIndex_{};
    std::vector<PlanetTerm> termStore_;  // capacity slots, slot n at [n - 1]
    int16_t termCounter_ = 1;
    std::string termDirectory_;
    uint64_t contentsId_;
};

}  // namespace vantrel
