// SPDX-License-Identifier: GPL-3.0-or-later
// One planet's periodic series, held block by block as the term files hold them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "ephem/constants.hpp"
#include "ephem/term_store.hpp"

namespace vantrel {

inline constexpr int coordinateCount = 3;  // 1 longitude, 2 latitude, 3 radius vector
inline constexpr int powerCount = 6;       // powers of tau 0 to 5
inline constexpr int blocksPerPlanet = coordinateCount * powerCount;

// Block number 0 to 17 of coordinate c (1 to 3) and power j (0 to 5), in the
// block order: longitude powers 0 to 5, latitude 0 to 5, radius vector 0 to 5.
constexpr int blockNumber(int coordinate, int power) {
    return powerCount * (coordinate - 1) + power;
}

// The 18 blocks of one planet; each keeps its terms in the published order.
struct PlanetSeries {
    std::array<std::vector<PlanetTerm>, blocksPerPlanet> blocks;

    std::size_t termCount() const {
        std::size_t n = 0;
        for (const auto& block : blocks) {
            n += block.size();
        }
        return n;
    }
    std::size_t coordinateTermCount(int coordinate) const {
        std::size_t n = 0;
        for (int j = 0; j < powerCount; ++j) {
            n += blocks[blockNumber(coordinate, j)].size();
        }
        return n;
    }
};

// The series of planets 1 to 8; planet p at [p - 1].
using SolarSystemSeries = std::array<PlanetSeries, TermStore::planetCount>;

// A planet's names: in print, in the published file names, in their headers.
struct PlanetName {
    int number;
    std::string_view name;
    std::string_view fileExtension;
    std::string_view bodyName;
};

inline constexpr std::array<PlanetName, TermStore::planetCount> planetNames{{
    {1, "Mercury", "mer", "MERCURY"},
    {2, "Venus", "ven", "VENUS"},
    {3, "Earth", "ear", "EARTH"},
    {4, "Mars", "mar", "MARS"},
    {5, "Jupiter", "jup", "JUPITER"},
    {6, "Saturn", "sat", "SATURN"},
    {7, "Uranus", "ura", "URANUS"},
    {8, "Neptune", "nep", "NEPTUNE"},
}};

inline constexpr int earth = earthPlanet;
inline constexpr int jupiter = jupiterPlanet;

}  // namespace vantrel
