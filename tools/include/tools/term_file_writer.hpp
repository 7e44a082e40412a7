// SPDX-License-Identifier: GPL-3.0-or-later
// Writer of the term files planets.ndx (4-byte index records) and planets.dat
// (24-byte term records).
#pragma once

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tools/planet_series.hpp"

namespace vantrel {

inline constexpr int indexRecordCount = (TermStore::planetCount + 1) * blocksPerPlanet;  // 162
inline constexpr long largestStart = 32766;
inline constexpr long largestCount = 32767;

// A block's place in planets.dat before it is narrowed to the file's 16-bit
// fields: start = records before its first term, count = its number of terms.
struct BlockPlacement {
    long start;
    long count;
};

// The index of planets 0 to 8; block (p, c, j) at 18 * p + 6 * (c - 1) + j.
using TermIndexLayout = std::array<BlockPlacement, indexRecordCount>;

// An index that cannot be written: a start or a count outside what the fields hold.
class TermFileLayoutError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// An output file that cannot be created, written or moved into place.
class TermFileWriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Places the planets' runs one after another, planets 1 to 8, each run its 18
// blocks in the block order, each block's start the run's first start plus the
// counts of the blocks before it. Planet 0's blocks stay zero.
TermIndexLayout layOutTermIndex(const SolarSystemSeries& series);

// The bytes of planets.ndx: per block start then count, little-endian 16-bit.
// Throws TermFileLayoutError naming the block when a start lies outside 0 to
// 32766 or a count outside 0 to 32767.
std::string encodeTermIndex(const TermIndexLayout& layout);

// The bytes of planets.dat: planets 1 to 8, blocks in the block order, each
// term amplitude, phase, frequency as little-endian IEEE doubles.
std::string encodeTermRecords(const SolarSystemSeries& series);

// Writes planets.ndx and planets.dat for the given series into an existing
// directory. Both files are encoded and checked before any file is touched,
// written to temporary files beside them and renamed into place, so an error
// leaves no half-written file. Throws TermFileLayoutError or TermFileWriteError.
void writeTermFiles(const SolarSystemSeries& series, const std::filesystem::path& directory);

}  // namespace vantrel
