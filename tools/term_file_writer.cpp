// SPDX-License-Identifier: GPL-3.0-or-later
// Layout, byte encoding and safe writing of the term files.
#include "tools/term_file_writer.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace vantrel {
namespace {

// Turns the series of the eight planets into an index file and a term file. The layout step gives
// each block its first record and its count, and the encoders turn layout and terms into bytes.
// Both walk planets, blocks and terms in the same order, which must stay so because an index start
// is a record number in the term file. Writing begins only after both encodings succeed, and goes
// through temporary files that are then renamed over the targets.
constexpr const char* indexFileName = "planets.ndx";
constexpr const char* termFileName = "planets.dat";

// Counts from 0 and leaves room for a planet 0: Jupiter's latitude block of power 3 is 18 * 5 + 9
// = 99, reported as index record 100.
int recordOf(int planet, int block) { return blocksPerPlanet * planet + block; }

std::string describeBlock(int record) {
    const int planet = record / blocksPerPlanet;
    const int block = record % blocksPerPlanet;
    const std::string name =
        planet == 0 ? std::string("planet 0") : std::string(planetNames[planet - 1].name);
    return name + "'s block of coordinate " + std::to_string(block / powerCount + 1) + ", power " +
           std::to_string(block % powerCount) + " (index record " + std::to_string(record + 1) +
           ")";
}

// Keeps only the low 16 bits, so the caller must check the range first. 300 becomes the bytes
// 0x2C, 0x01.
void appendInt16(std::string& bytes, long value) {
    const auto bits = static_cast<uint16_t>(value);
    bytes.push_back(static_cast<char>(bits & 0xFFu));
    bytes.push_back(static_cast<char>(bits >> 8));
}

void appendDouble(std::string& bytes, double value) {
    // Shifting the bit pattern puts the low byte first whatever the byte order of the machine.
    const auto bits = std::bit_cast<uint64_t>(value);
    for (int k = 0; k < 8; ++k) {
        bytes.push_back(static_cast<char>((bits >> (8 * k)) & 0xFFu));
    }
}

std::string systemMessage(const std::filesystem::path& file, const char* action) {
    return file.string() + ": cannot " + action + ": " + std::strerror(errno);
}

// Creates a new file (never an existing one or the target of a link) and
// writes all bytes to it, flushed to the disk.
void writeNewFile(const std::filesystem::path& file, const std::string& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw TermFileWriteError(systemMessage(file, "be created"));
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked; the loop goes on from the first byte not yet
        // written.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // The message is built before close, which could change errno.
            const std::string message = systemMessage(file, "be written");
            ::close(fd);
            throw TermFileWriteError(message);
        }
        done += static_cast<std::size_t>(n);
    }
    const bool flushed = ::fsync(fd) == 0;
    // Built even when the flush succeeded, because errno must be read before close; it is used
    // only if the flush failed.
    const std::string message = systemMessage(file, "be flushed");
    // close stands first in the condition so that it runs whether or not the flush worked.
    if (::close(fd) != 0 || !flushed) {
        throw TermFileWriteError(flushed ? systemMessage(file, "be closed") : message);
    }
}

// Temporary files beside the targets, removed again unless moved into place.
class PendingFiles {
  public:
    ~PendingFiles() {
        for (const auto& file : files_) {
            // A file already moved no longer has its temporary name, so removing it does nothing.
            // The error code form keeps the destructor from throwing.
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
    }
    std::filesystem::path add(const std::filesystem::path& target) {
        // The name is noted before the file is created, so a half-written file is removed too. It
        // lies in the target's directory, which lets rename replace the target without copying.
        files_.push_back(target.string() + ".tmp." + std::to_string(::getpid()));
        return files_.back();
    }
    void moveInto(std::size_t k, const std::filesystem::path& target) {
        if (std::rename(files_[k].c_str(), target.c_str()) != 0) {
            throw TermFileWriteError(systemMessage(target, "be replaced"));
        }
    }

  private:
    std::vector<std::filesystem::path> files_;
};

}  // namespace

TermIndexLayout layOutTermIndex(const SolarSystemSeries& series) {
    TermIndexLayout layout{};
    long start = 0;
    for (int planet = 1; planet <= TermStore::planetCount; ++planet) {
        const PlanetSeries& ofPlanet = series[planet - 1];
        for (int block = 0; block < blocksPerPlanet; ++block) {
            const auto count = static_cast<long>(ofPlanet.blocks[block].size());
            // start counts records, not bytes. An empty block gets the running start with count 0,
            // and planet 0 keeps the zeros set above.
            layout[recordOf(planet, block)] = BlockPlacement{start, count};
            start += count;
        }
    }
    return layout;
}

std::string encodeTermIndex(const TermIndexLayout& layout) {
    std::string bytes;
    bytes.reserve(4 * layout.size());
    for (int record = 0; record < indexRecordCount; ++record) {
        const BlockPlacement& place = layout[record];
        // The start is checked even for a block without terms, so an empty block at 32767 is
        // refused.
        if (place.start < 0 || place.start > largestStart) {
            throw TermFileLayoutError(std::string(indexFileName) + ": " + describeBlock(record) +
                                      " would start at " + std::to_string(place.start) +
                                      ", outside 0 to " + std::to_string(largestStart));
        }
        if (place.count < 0 || place.count > largestCount) {
            throw TermFileLayoutError(std::string(indexFileName) + ": " + describeBlock(record) +
                                      " would hold " + std::to_string(place.count) +
                                      " terms, outside 0 to " + std::to_string(largestCount));
        }
        appendInt16(bytes, place.start);
        appendInt16(bytes, place.count);
    }
    return bytes;
}

std::string encodeTermRecords(const SolarSystemSeries& series) {
    std::string bytes;
    for (const PlanetSeries& planet : series) {
        for (const auto& block : planet.blocks) {
            for (const PlanetTerm& term : block) {
                appendDouble(bytes, term.amplitude);
                appendDouble(bytes, term.phase);
                appendDouble(bytes, term.frequency);
            }
        }
    }
    return bytes;
}

void writeTermFiles(const SolarSystemSeries& series, const std::filesystem::path& directory) {
    // Layout errors are thrown here, before the disk is touched.
    const std::string index = encodeTermIndex(layOutTermIndex(series));
    const std::string terms = encodeTermRecords(series);
    if (!std::filesystem::is_directory(directory)) {
        throw TermFileWriteError(directory.string() + ": is not an existing directory");
    }
    const std::filesystem::path indexFile = directory / indexFileName;
    const std::filesystem::path termFile = directory / termFileName;
    PendingFiles pending;
    writeNewFile(pending.add(indexFile), index);
    writeNewFile(pending.add(termFile), terms);
    // Both files are complete before the first rename; if that one fails, both old files remain.
    // The numbers follow the order of the add calls.
    pending.moveInto(1, termFile);
    pending.moveInto(0, indexFile);
}

}  // namespace vantrel
