// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_targets.hpp"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "ephem/constants.hpp"
#include "ephem/term_store.hpp"

#ifdef VANTREL_FUZZ_TABLE_READER
#include "validate/event_table_reader.hpp"
#endif

namespace vantrel::fuzz {
namespace {

// Feeds one input to the term loader or the table parser and aborts the process when the outcome
// breaks a property; TermFileError and TableFormatError count as a pass. The term path needs
// setShippedIndex first: the index bytes stay in one string for the whole process and are written
// beside each input. Each term input gets its own directory and TermStore, so only the index
// carries over between inputs. The table check is compiled in only with VANTREL_FUZZ_TABLE_READER.
[[noreturn]] void propertyFailed(const std::string& what) {
    std::fprintf(stderr, "fuzz property failed: %s\n", what.c_str());
    std::abort();
}

// A scratch directory for one input's term files, removed when the input is
// done: libFuzzer may end the process without running static destructors.
struct ScratchDirectory {
    std::string path;
    ScratchDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantrel-fuzz-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs a writable buffer, and path can be
        // taken only afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            propertyFailed("cannot make a scratch directory");
        }
        path = pattern + "/";
    }
    // Not reached when propertyFailed aborts, since abort does not unwind: the failing input then
    // stays on disk.
    ~ScratchDirectory() {
        std::error_code ignored;
        // The error_code overload reports a failed removal without throwing, which in a destructor
        // would end the process.
        std::filesystem::remove_all(path, ignored);
    }
};

std::string& shippedIndex() {
    static std::string bytes;
    return bytes;
}

void writeFile(const std::string& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        propertyFailed("cannot write " + path);
    }
}

// Amplitude may have either sign, so its magnitude is compared; a phase or frequency of -1e-300
// already fails.
bool withinBounds(const PlanetTerm& term) {
    return std::isfinite(term.amplitude) && std::isfinite(term.phase) &&
           std::isfinite(term.frequency) &&
           std::fabs(term.amplitude) <= TermStore::largestAmplitude && term.phase >= 0.0 &&
           term.phase <= TermStore::largestPhase && term.frequency >= 0.0 &&
           term.frequency <= TermStore::largestFrequency;
}

}  // namespace

void setShippedIndex(const std::string& indexPath) {
    std::ifstream in(indexPath, std::ios::binary);
    shippedIndex().assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A missing file and an empty one both read as zero bytes, so this catches either.
    if (shippedIndex().empty()) {
        propertyFailed("no index at " + indexPath);
    }
}

std::string loadTermsFrom(const std::uint8_t* data, std::size_t size) {
    const ScratchDirectory scratch;
    const std::string& directory = scratch.path;
    writeFile(directory + "planets.ndx", shippedIndex().data(), shippedIndex().size());
    writeFile(directory + "planets.dat", data, size);
    TermStore store([](const std::string&) {});
    try {
        store.openPlanetTerms(directory);
        store.loadPlanetTerms(jupiterPlanet);  // then the Earth, as the program loads them
        store.loadPlanetTerms(earthPlanet);
    } catch (const TermFileError& error) {
        // The mutation driver searches this text for the planet and record.
        return error.what();
    }
    // Slots count from 1 and the counter is one past the last checked: at 4, slots 1 to 3 are
    // read.
    for (int n = 1; n < store.termCounter() && n <= TermStore::capacity; ++n) {
        if (!withinBounds(store.slot(n))) {
            propertyFailed("slot " + std::to_string(n) + " holds a term out of bounds");
        }
    }
    return {};
}

void readTableFrom(const std::uint8_t* data, std::size_t size) {
#ifdef VANTREL_FUZZ_TABLE_READER
    // Building from pointer and size keeps embedded null bytes.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    EventTable table;
    try {
        table = parseEventTable(in, "fuzz.KOV");
    } catch (const TableFormatError&) {
        return;
    }
    // The empty test must come first, as back() on an empty string is undefined.
    if (text.empty() || text.back() != '\n' ||
        text.find("See KOV2.DOC for more information.") == std::string::npos) {
        propertyFailed("a table without its complete footer was accepted");
    }
    for (const TimedEvent& event : table.events) {
        if (event.satellite < 1 || event.satellite > 4) {
            propertyFailed("an event of satellite " + std::to_string(event.satellite));
        }
    }
#else
    (void)data;
    (void)size;
#endif
}

}  // namespace vantrel::fuzz
