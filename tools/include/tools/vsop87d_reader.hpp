// SPDX-License-Identifier: GPL-3.0-or-later
// Reader of the published VSOP87D text files (heliocentric spherical variables,
// mean ecliptic and equinox of date), one file per planet: VSOP87D.mer ... VSOP87D.nep.
#pragma once

#include <filesystem>
#include <istream>
#include <stdexcept>
#include <string>

#include "tools/planet_series.hpp"

namespace vantrel {

// A published series file that is missing or does not read as the format says.
class SeriesFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads the series of planet p (1 to 8) from a text stream in the VSOP87D layout.
// Given the stream, the name to quote in errors and the planet number.
// Returns its 18 blocks, each term A*cos(B + C*tau) with A in rad or AU, B in rad,
// C in rad per Julian millennium, in the file's order; a series the file lacks
// stays empty. Throws SeriesFormatError naming the file, line and what is wrong.
PlanetSeries readPlanetSeries(std::istream& in, const std::string& fileName, int planet);

// Reads VSOP87D.<ext> of planet p (1 to 8) from the given directory.
PlanetSeries readPlanetSeriesFile(const std::filesystem::path& directory, int planet);

// Reads all eight planets from the given directory.
SolarSystemSeries readSolarSystemSeries(const std::filesystem::path& directory);

}  // namespace vantrel
