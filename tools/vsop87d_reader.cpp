// SPDX-License-Identifier: GPL-3.0-or-later
// Reader of the published VSOP87D text files. Columns are counted from 1, as
// in the published record formats:
//   header: version col 18, body col 23-29, coordinate col 42, power col 60,
//           number of terms col 61-67;
//   term:   version col 2, body col 3, coordinate col 4, power col 5,
//           A col 80-97, B col 98-111, C col 112-131.
#include "tools/vsop87d_reader.hpp"

#include <charconv>
#include <fstream>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace vantrel {
namespace {

// The mark for version D in both record kinds is this digit: the header has it right after the D,
// the term in column 2.
constexpr char versionD = '4';

// Kept in the published numbering so the constants can be checked against the record formats;
// field makes the shift to 0-based positions.
struct Column {
    std::size_t first;  // counted from 1
    std::size_t last;   // inclusive
};

constexpr Column headerVersion{18, 18};
constexpr Column headerBody{23, 29};
constexpr Column headerCoordinate{42, 42};
constexpr Column headerPower{60, 60};
constexpr Column headerTermCount{61, 67};
constexpr Column termVersion{2, 2};
constexpr Column termBody{3, 3};
constexpr Column termCoordinate{4, 4};
constexpr Column termPower{5, 5};
// Columns 6 to 79 of a term are not read at all; only the record's leading codes and these last
// three fields are used.
constexpr Column termAmplitude{80, 97};
constexpr Column termPhase{98, 111};
constexpr Column termFrequency{112, 131};

// Where a line comes from, for the messages.
struct LinePlace {
    // A reference, so the name must outlive the place. readPlanetSeries keeps one place and
    // advances its line number as it reads.
    const std::string& fileName;
    long lineNumber;
};

// Marked as not returning, so the checks below can go on after it as if the tested condition were
// false.
[[noreturn]] void fail(const LinePlace& place, const std::string& what) {
    throw SeriesFormatError(place.fileName + " line " + std::to_string(place.lineNumber) + ": " +
                            what);
}

// Columns 23 to 29 become substr(22, 7), and a padded "EARTH  " comes back as "EARTH". A line that
// ends before the column's last place gives an empty field, which callers then refuse as a
// mismatch or as no number. The result points into line and is valid only while that text is
// unchanged.
std::string_view field(std::string_view line, Column column) {
    if (line.size() < column.last) {
        return {};
    }
    std::string_view text = line.substr(column.first - 1, column.last - column.first + 1);
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// The number in a field: whole for int, any decimal for double.
template <typename Number>
Number numberField(std::string_view line, Column column, const LinePlace& place, const char* what) {
    // The conversion stops at the first character that does not fit and still reports success, so
    // the end position is checked too: "0x.y" would otherwise read as 0. An empty field and a
    // value out of the type's range fail as well. The blanks must be trimmed beforehand, because
    // from_chars does not skip them.
    const std::string_view text = field(line, column);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        fail(place, std::string(what) + " \"" + std::string(text) + "\" is not " +
                        (std::is_integral_v<Number> ? "a whole number" : "a number"));
    }
    return value;
}

int integerField(std::string_view line, Column column, const LinePlace& place, const char* what) {
    return numberField<int>(line, column, place, what);
}

double realField(std::string_view line, Column column, const LinePlace& place, const char* what) {
    return numberField<double>(line, column, place, what);
}

// A term starts with a space and its digit codes, so these seven characters tell the two records
// apart. A shorter line is simply compared as it is.
bool isHeader(std::string_view line) { return line.substr(0, 7) == " VSOP87"; }

// The carriage return counts as blank because getline leaves it in place when a file has
// two-character line ends.
bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \r") == std::string_view::npos;
}

// One series header: which block it opens and how many terms follow.
struct SeriesHeader {
    int coordinate;
    int power;
    int termCount;
};

// Checks the version and body before the numbers, so a file of the wrong kind is named as such.
// The three numbers are read in the order written, and the first bad one is reported.
SeriesHeader readHeader(std::string_view line, const PlanetName& planet, const LinePlace& place) {
    if (field(line, headerVersion) != std::string_view(&versionD, 1)) {
        fail(place, "the header is not of version D (heliocentric spherical, equinox of date)");
    }
    if (field(line, headerBody) != planet.bodyName) {
        fail(place, "the header names body \"" + std::string(field(line, headerBody)) +
                        "\", expected " + std::string(planet.bodyName));
    }
    const SeriesHeader header{integerField(line, headerCoordinate, place, "coordinate"),
                              integerField(line, headerPower, place, "power of time"),
                              integerField(line, headerTermCount, place, "number of terms")};
    // The coordinate and power select the block to fill, so both ranges must be settled before
    // blockNumber is called.
    if (header.coordinate < 1 || header.coordinate > coordinateCount) {
        fail(place, "coordinate " + std::to_string(header.coordinate) + " is outside 1 to 3");
    }
    if (header.power < 0 || header.power >= powerCount) {
        fail(place, "power of time " + std::to_string(header.power) + " is outside 0 to 5");
    }
    // The caller converts the count to an unsigned size, where -1 would turn into an enormous
    // reservation.
    if (header.termCount < 0) {
        fail(place, "negative number of terms " + std::to_string(header.termCount));
    }
    return header;
}

PlanetTerm readTerm(std::string_view line, const PlanetName& planet, const SeriesHeader& header,
                    const LinePlace& place) {
    // A header met here means that the series holds fewer terms than it announced. The length is
    // checked first so that the fields read below all lie inside the line.
    if (isHeader(line) || line.size() < termFrequency.last) {
        fail(place, "expected a term record of " + std::to_string(termFrequency.last) +
                        " columns (the header announced " + std::to_string(header.termCount) +
                        " terms)");
    }
    // Compares the leading codes one by one: 4510 is version 4, body 5, coordinate 1, power 0. A
    // code that is not a digit fails inside integerField with a message of its own, before the
    // comparison.
    if (field(line, termVersion) != std::string_view(&versionD, 1) ||
        integerField(line, termBody, place, "body code") != planet.number ||
        integerField(line, termCoordinate, place, "coordinate") != header.coordinate ||
        integerField(line, termPower, place, "power of time") != header.power) {
        fail(place,
             "the term's version, body, coordinate or power does not match its series header");
    }
    return PlanetTerm{realField(line, termAmplitude, place, "amplitude A"),
                      realField(line, termPhase, place, "phase B"),
                      realField(line, termFrequency, place, "frequency C")};
}

// Checks the range before indexing, as planet numbers start at 1 and the table at 0.
const PlanetName& planetName(int planet) {
    if (planet < 1 || planet > TermStore::planetCount) {
        throw SeriesFormatError("planet number " + std::to_string(planet) + " is outside 1 to 8");
    }
    return planetNames[planet - 1];
}

}  // namespace

PlanetSeries readPlanetSeries(std::istream& in, const std::string& fileName, int planet) {
    const PlanetName& name = planetName(planet);
    PlanetSeries series;
    // Kept apart from the blocks, since a series announced with 0 terms leaves its block empty and
    // a repeat of it would go unnoticed.
    std::array<bool, blocksPerPlanet> seen{};
    std::string line;
    LinePlace place{fileName, 0};
    while (std::getline(in, line)) {
        ++place.lineNumber;
        if (isBlank(line)) {
            // Blank lines are passed over only between series; inside one they are too short for a
            // term and are refused.
            continue;
        }
        if (!isHeader(line)) {
            fail(place, "expected a series header");
        }
        const SeriesHeader header = readHeader(line, name, place);
        const int block = blockNumber(header.coordinate, header.power);
        if (seen[block]) {
            fail(place, "a second series of coordinate " + std::to_string(header.coordinate) +
                            ", power " + std::to_string(header.power));
        }
        seen[block] = true;
        auto& terms = series.blocks[block];
        terms.reserve(static_cast<std::size_t>(header.termCount));
        for (int k = 0; k < header.termCount; ++k) {
            // The line number moves on only after a successful read, so a file that ends early is
            // reported at its last line.
            if (!std::getline(in, line)) {
                fail(place, "the file ends after " + std::to_string(k) + " of the " +
                                std::to_string(header.termCount) + " terms announced");
            }
            ++place.lineNumber;
            terms.push_back(readTerm(line, name, header, place));
        }
    }
    // The loop ends in the same way at the end of the file and on a failed read; only the bad
    // state tells them apart.
    if (in.bad()) {
        throw SeriesFormatError(fileName + ": read error");
    }
    return series;
}

// An invalid planet number throws while the name is being built, before a file is opened. The full
// path goes along as the name used in later messages.
PlanetSeries readPlanetSeriesFile(const std::filesystem::path& directory, int planet) {
    const std::filesystem::path file =
        directory / ("VSOP87D." + std::string(planetName(planet).fileExtension));
    std::ifstream in(file);
    if (!in) {
        throw SeriesFormatError(file.string() + ": cannot be opened for reading");
    }
    return readPlanetSeries(in, file.string(), planet);
}

// The first file that fails ends the whole read, so a caller receives either all planets or an
// exception.
SolarSystemSeries readSolarSystemSeries(const std::filesystem::path& directory) {
    SolarSystemSeries all;
    for (const PlanetName& planet : planetNames) {
        all[planet.number - 1] = readPlanetSeriesFile(directory, planet.number);
    }
    return all;
}

}  // namespace vantrel
