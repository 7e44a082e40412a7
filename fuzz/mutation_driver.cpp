// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzz targets' deterministic run, for every build: fixed-seed mutations
// of the shipped planets.dat and of a small table file, each checked by the
// targets' properties, and in addition, for the term file:
//  - a value outside the published bounds (or not finite) put into any field
//    of a term the program loads is refused with a message naming the planet
//    and the record;
//  - a mutation that keeps the file's size is refused, naming the first
//    damaged record in load order, exactly when it damaged a loaded term.
// Usage: vantrel_fuzz_mutations DATA_DIR [ROUNDS]; exit status 0 when every
// check holds.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ephem/term_store.hpp"
#include "fuzz_targets.hpp"

namespace {

using vantrel::TermStore;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t termRecordLength = 24;

Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The records of planets.dat a planet's load reads, from its 18 index
// records (start and count, little-endian int16): the first block's start + 1
// on, as many as the positive counts add up to.
struct Run {
    const char* planet;  // as the messages name it
    long first;
    long total;
};

Run runOf(const Bytes& index, int planet, const char* name) {
    const auto field = [&](std::size_t at) {
        return static_cast<int16_t>(index[at] | (index[at + 1] << 8));
    };
    const std::size_t base = 18 * 4 * static_cast<std::size_t>(planet);
    long total = 0;
    for (int b = 0; b < 18; ++b) {
        total += std::max<int16_t>(field(base + 4 * b + 2), 0);
    }
    return {name, field(base) + 1L, total};
}

double fieldOf(const Bytes& data, long record, int field) {
    std::uint64_t bits = 0;
    const std::size_t at = static_cast<std::size_t>(record - 1) * termRecordLength + 8 * field;
    for (int k = 7; k >= 0; --k) {
        bits = bits << 8 | data[at + static_cast<std::size_t>(k)];
    }
    return std::bit_cast<double>(bits);
}

void setField(Bytes& data, long record, int field, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const std::size_t at = static_cast<std::size_t>(record - 1) * termRecordLength + 8 * field;
    for (int k = 0; k < 8; ++k) {
        data[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(bits >> (8 * k));
    }
}

bool fieldWithinBounds(int field, double value) {
    if (!std::isfinite(value)) {
        return false;
    }
    switch (field) {
        case 0:
            return std::fabs(value) <= TermStore::largestAmplitude;
        case 1:
            return value >= 0.0 && value <= TermStore::largestPhase;
        default:
            return value >= 0.0 && value <= TermStore::largestFrequency;
    }
}

// The first record in load order with a field out of bounds, or 0.
long firstDamagedRecord(const Bytes& data, const std::vector<Run>& runs, const char*& planet) {
    for (const Run& run : runs) {
        for (long r = run.first; r < run.first + run.total; ++r) {
            for (int field = 0; field < 3; ++field) {
                if (!fieldWithinBounds(field, fieldOf(data, r, field))) {
                    planet = run.planet;
                    return r;
                }
            }
        }
    }
    return 0;
}

int failures = 0;

void check(bool holds, const std::string& what) {
    if (!holds) {
        ++failures;
        std::cerr << "FAIL: " << what << '\n';
    }
}

bool names(const std::string& message, const char* planet, long record) {
    return message.find(std::string(planet) + "'s term at record " + std::to_string(record) +
                        " has ") != std::string::npos;
}

void mutateTerms(const Bytes& shipped, const std::vector<Run>& runs, int rounds) {
    // Every kind of bad value in every field, at records spread over both runs.
    const double badValues[] = {std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                1e300,
                                -1e-300,
                                TermStore::largestAmplitude * 1.0000001,
                                -TermStore::largestFrequency * 2,
                                7.0};
    std::mt19937_64 random(20260101);
    int targeted = 0;
    for (const Run& run : runs) {
        for (int field = 0; field < 3; ++field) {
            for (const double value : badValues) {
                if (fieldWithinBounds(field, value)) {
                    continue;
                }
                const long record =
                    run.first + static_cast<long>(random() % static_cast<std::uint64_t>(run.total));
                Bytes data = shipped;
                setField(data, record, field, value);
                const std::string message = vantrel::fuzz::loadTermsFrom(data.data(), data.size());
                check(names(message, run.planet, record),
                      "field " + std::to_string(field) + " = " + std::to_string(value) +
                          " at record " + std::to_string(record) + ": \"" + message + "\"");
                ++targeted;
            }
        }
    }
    int refused = 0;
    for (int round = 0; round < rounds; ++round) {
        Bytes data = shipped;
        const int kind = static_cast<int>(random() % 4);
        if (kind == 0) {  // a few bytes flipped anywhere
            for (int k = 0, n = 1 + static_cast<int>(random() % 8); k < n; ++k) {
                data[random() % data.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
            }
        } else if (kind == 1) {  // a field replaced by random bits
            const long record = 1 + static_cast<long>(random() % (data.size() / termRecordLength));
            setField(data, record, static_cast<int>(random() % 3), std::bit_cast<double>(random()));
        } else if (kind == 2) {  // the whole file random
            for (std::uint8_t& byte : data) {
                byte = static_cast<std::uint8_t>(random());
            }
        } else {  // cut short
            data.resize(random() % data.size());
        }
        const std::string message = vantrel::fuzz::loadTermsFrom(data.data(), data.size());
        refused += message.empty() ? 0 : 1;
        if (data.size() != shipped.size()) {
            continue;  // the runs may reach past the end: refused, or loaded whole if not
        }
        const char* planet = "";
        const long damaged = firstDamagedRecord(data, runs, planet);
        if (damaged != 0) {
            check(names(message, planet, damaged),
                  "round " + std::to_string(round) + ": record " + std::to_string(damaged) +
                      " is damaged, the load said \"" + message + "\"");
        } else {
            check(message.empty(), "round " + std::to_string(round) +
                                       ": refused a file whose loaded terms are "
                                       "sound: \"" +
                                       message + "\"");
        }
    }
    std::cout << "term file: " << targeted << " bad values placed, " << rounds
              << " random mutations (" << refused << " refused)\n";
}

// A small table of March 1998 with its footer.
std::string sampleTable() {
    std::string text = "\r\nVantrel for Mar 1998\r\n\r\nKEY:\r\n\r\nVantrel for Mar 1998\r\n\r\n";
    for (int day = 1; day <= 31; ++day) {
        text += std::string("Mar. ") + (day < 10 ? " " : "") + std::to_string(day) + "\r\n";
        if (day % 3 == 0) {
            text += "         18:29   I.Ec.D.\r\n          5:12 III.Oc.R.\r\n";
        }
    }
    return text +
           "\r\n\r\nPredictions are accurate to within one minute.\r\nThis file was created by "
           "KOV3.EXE.\r\nSee KOV2.DOC for more information.\r\nVantrel KOV3.\r\nDelta T.\r\n";
}

void mutateTable(int rounds) {
    const std::string table = sampleTable();
    const auto read = [](const std::string& text) {
        vantrel::fuzz::readTableFrom(reinterpret_cast<const std::uint8_t*>(text.data()),
                                     text.size());
    };
    read(table);
    // Every cut of the table is read, and refused by the property when it
    // lacks the end of its footer.
    for (std::size_t size = 0; size < table.size(); ++size) {
        read(table.substr(0, size));
    }
    std::mt19937_64 random(19980301);
    for (int round = 0; round < rounds; ++round) {
        std::string text = table;
        for (int k = 0, n = 1 + static_cast<int>(random() % 6); k < n; ++k) {
            const std::size_t at = random() % text.size();
            switch (random() % 4) {
                case 0:
                    text[at] = static_cast<char>(random());
                    break;
                case 1:
                    text.erase(at, 1 + random() % 30);
                    break;
                case 2:
                    text.insert(at, text.substr(random() % text.size(), 1 + random() % 40));
                    break;
                default:
                    text.insert(at, 1, static_cast<char>(random() % 2 == 0 ? '\n' : '\0'));
                    break;
            }
            if (text.empty()) {
                text = "\n";
            }
        }
        read(text);
    }
    std::cout << "table file: " << table.size() << " cuts, " << rounds << " random mutations\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: vantrel_fuzz_mutations DATA_DIR [ROUNDS]\n";
        return 2;
    }
    const std::string directory = std::string(argv[1]) + "/";
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 300;
    vantrel::fuzz::setShippedIndex(directory + "planets.ndx");
    const Bytes index = readBytes(directory + "planets.ndx");
    const Bytes shipped = readBytes(directory + "planets.dat");
    if (index.size() < 18 * 4 * 9 || shipped.empty()) {
        std::cerr << "no term files in " << directory << '\n';
        return 2;
    }
    const std::vector<Run> runs = {runOf(index, 5, "Jupiter"), runOf(index, 3, "the Earth")};
    check(vantrel::fuzz::loadTermsFrom(shipped.data(), shipped.size()).empty(),
          "the shipped files are refused");
    mutateTerms(shipped, runs, rounds);
    mutateTable(rounds);
    if (failures != 0) {
        std::cerr << failures << " checks failed\n";
        return 1;
    }
    std::cout << "all checks hold\n";
    return 0;
}
