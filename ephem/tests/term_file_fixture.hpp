// SPDX-License-Identifier: GPL-3.0-or-later
// Small planets.ndx / planets.dat files written into a fresh temporary
// directory, each field encoded little-endian byte by byte.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ephem/term_store.hpp"

namespace vantrel::term_fixture {

// One planet's place in a fixture index: its first block's start and the
// counts of its 18 blocks in block order (longitude, latitude, radius vector;
// powers 0 to 5 within each).
struct FixturePlanet {
    int16_t planet;
    int16_t firstStart;
    std::array<int16_t, 18> counts;
};

// A 162-record index in which each listed planet's blocks follow the layout
// rule: each start is the first start plus the positive counts before it.
inline std::vector<TermBlock> layoutIndex(const std::vector<FixturePlanet>& planets) {
    std::vector<TermBlock> records(162, TermBlock{0, 0});
    for (const FixturePlanet& p : planets) {
        int start = p.firstStart;
        for (int b = 0; b < 18; ++b) {
            records[18 * p.planet + b] = TermBlock{static_cast<int16_t>(start), p.counts[b]};
            start += p.counts[b] > 0 ? p.counts[b] : 0;
        }
    }
    return records;
}

// Term record n (from 1) of a numbered fixture: every field tells n apart.
inline PlanetTerm numberedTerm(int n) {
    return PlanetTerm{static_cast<double>(n), n / 1024.0, 0.5 * n};
}

inline std::vector<PlanetTerm> numberedTerms(int count) {
    std::vector<PlanetTerm> terms;
    for (int n = 1; n <= count; ++n) {
        terms.push_back(numberedTerm(n));
    }
    return terms;
}

class TermFileFixture {
  public:
    TermFileFixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ephem-terms-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary directory from " + pattern);
        }
        directory_ = pattern;
    }
    ~TermFileFixture() {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    TermFileFixture(const TermFileFixture&) = delete;
    TermFileFixture& operator=(const TermFileFixture&) = delete;

    // The directory string for openPlanetTerms, ending with its separator.
    std::string prefix() const { return directory_.string() + "/"; }
    const std::filesystem::path& directory() const { return directory_; }

    void writeIndex(const std::vector<TermBlock>& records,
                    const std::string& name = "planets.ndx") const {
        std::string bytes;
        for (const TermBlock& r : records) {
            appendLittleEndian(bytes, static_cast<uint16_t>(r.start), 2);
            appendLittleEndian(bytes, static_cast<uint16_t>(r.count), 2);
        }
        write(name, bytes);
    }
    void writeTerms(const std::vector<PlanetTerm>& terms,
                    const std::string& name = "planets.dat") const {
        std::string bytes;
        for (const PlanetTerm& t : terms) {
            appendLittleEndian(bytes, std::bit_cast<uint64_t>(t.amplitude), 8);
            appendLittleEndian(bytes, std::bit_cast<uint64_t>(t.phase), 8);
            appendLittleEndian(bytes, std::bit_cast<uint64_t>(t.frequency), 8);
        }
        write(name, bytes);
    }

  private:
    static void appendLittleEndian(std::string& bytes, uint64_t value, int length) {
        for (int k = 0; k < length; ++k) {
            bytes.push_back(static_cast<char>((value >> (8 * k)) & 0xFF));
        }
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(directory_ / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw std::runtime_error("cannot write fixture file " + (directory_ / name).string());
        }
    }

    std::filesystem::path directory_;
};

}  // namespace vantrel::term_fixture
