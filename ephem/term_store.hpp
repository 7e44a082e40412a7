// The planetary term files planets.ndx / planets.dat and the in-memory term store.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantrel {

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

// A term file that is missing, unreadable, too short or breaks the layout.
class TermFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Receives each console line the store has to show (the capacity message).
using ConsoleSink = std::function<void(const std::string& line)>;

class TermStore {
public:
    static constexpr int capacity = 2430;
    static constexpr int planetCount = 8;  // planets 1 to 8; index place 0 unused

    explicit TermStore(ConsoleSink sink = {});

    // Empties the store (termCounter 1) and remembers the directory put in
    // front of both file names. The index is not cleared.
    void openPlanetTerms(const std::string& directory);
    // Appends planet p's terms and sets its 18 blocks. Planets above 8 are
    // ignored. Throws TermFileError naming the file and what is wrong.
    void loadPlanetTerms(int16_t planet);

    // Block of planet p (0 to 8), coordinate c (1 to 3), power j (0 to 5).
    const TermBlock& block(int planet, int coordinate, int power) const;
    // Slot n of the store, 1 to capacity.
    const PlanetTerm& slot(int n) const;
    int16_t termCounter() const { return termCounter_; }
    const std::string& termDirectory() const { return termDirectory_; }

private:
    ConsoleSink sink_;
    std::array<TermBlock, 9 * 18> termIndex_{};
    std::vector<PlanetTerm> termStore_;  // capacity slots, slot n at [n - 1]
    int16_t termCounter_ = 1;
    std::string termDirectory_;
};

}  // namespace vantrel
