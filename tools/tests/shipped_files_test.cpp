// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped term files in data/: they regenerate byte for byte from the
// published series, and the program's summation of them reproduces the
// published check values within the truncation budget.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ephem/planet_position.hpp"
#include "tools/position_errors.hpp"
#include "tools/series_sum.hpp"
#include "tools/shipped_thresholds.hpp"
#include "tools/term_file_writer.hpp"
#include "tools/vsop87d_reader.hpp"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

const fs::path vsop87dDir = VANTREL_VSOP87D_DIR;
const fs::path dataDir = VANTREL_DATA_DIR;

std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// VSOP87D check values from vsop87.chk: heliocentric l, b (rad) and r (AU),
// mean ecliptic and equinox of date, at two dates inside 1800 to 2200.
struct CheckValue {
    int planet;
    double jd;  // TDB
    double l, b, r;
};
const CheckValue checkValues[] = {
    {earth, 2451545.0, 1.7519238681, -0.0000039656, 0.9833276819},
    {earth, 2415020.0, 1.7391225563, -0.0000005679, 0.9832689778},
    {jupiter, 2451545.0, 0.6334614186, -0.0205001039, 4.9653813154},
    {jupiter, 2415020.0, 4.0927527024, 0.0161446618, 5.3850276671},
};

double centuriesOf(double jd) { return (jd - 2451545.0) / 36525.0; }

// Checks each check value against the position the given sum gives at its date.
template <typename Sum>
void expectCheckValues(const Sum& sum, double angleLimitArcsec, double radiusLimitAu) {
    for (const CheckValue& c : checkValues) {
        const PositionGap gap =
            positionGap(sum(c.planet, centuriesOf(c.jd)), SphericalPos{c.l, c.b, c.r});
        EXPECT_LE(gap.lon, angleLimitArcsec) << "planet " << c.planet << " JD " << c.jd;
        EXPECT_LE(gap.lat, angleLimitArcsec) << "planet " << c.planet << " JD " << c.jd;
        EXPECT_LE(gap.radius, radiusLimitAu) << "planet " << c.planet << " JD " << c.jd;
    }
}

TEST(ShippedTermFiles, ReproduceThePublishedCheckValuesWithinTheBudget) {
    constexpr double angleLimitArcsec = 0.5;
    constexpr double radiusLimitAu = 1e-5;
    ASSERT_EQ(fs::file_size(dataDir / "planets.ndx"), 648u);
    std::vector<std::string> console;
    TermStore store([&](const std::string& line) { console.push_back(line); });
    store.openPlanetTerms(dataDir.string() + "/");
    store.loadPlanetTerms(jupiter);
    store.loadPlanetTerms(earth);
    EXPECT_TRUE(console.empty()) << "the Earth and Jupiter must fit the store";
    expectCheckValues(
        [&](int planet, double T) {
            return heliocentricPosition(store, static_cast<int16_t>(planet), T);
        },
        angleLimitArcsec, radiusLimitAu);
}

TEST(ShippedTermFiles, FullSeriesAsReadReproduceTheCheckValues) {
    if (!fs::exists(vsop87dDir)) {
        GTEST_SKIP() << vsop87dDir << " is absent";
    }
    // The check values are rounded to 1e-10; the full sum meets them to that.
    constexpr double angleLimitArcsec = 1e-4;
    constexpr double radiusLimitAu = 1e-9;
    const PlanetSeries fullEarth = readPlanetSeriesFile(vsop87dDir, earth);
    const PlanetSeries fullJupiter = readPlanetSeriesFile(vsop87dDir, jupiter);
    expectCheckValues(
        [&](int planet, double T) {
            return sumPlanetSeries(planet == earth ? fullEarth : fullJupiter, T);
        },
        angleLimitArcsec, radiusLimitAu);
}

// The term store's bounds are those of the published series: every term of
// the eight planets keeps them, and the largest amplitude and frequency lie
// just under theirs (the bound is the published value rounded up, by less
// than 0.01 rad or rad per millennium).
TEST(ShippedTermFiles, TheStoresBoundsAreThoseOfThePublishedSeries) {
    if (!fs::exists(vsop87dDir / "VSOP87D.ear")) {
        GTEST_SKIP() << vsop87dDir << " is absent";
    }
    double amplitude = 0.0;
    double frequency = 0.0;
    for (const PlanetSeries& planet : readSolarSystemSeries(vsop87dDir)) {
        for (const std::vector<PlanetTerm>& block : planet.blocks) {
            for (const PlanetTerm& term : block) {
                amplitude = std::max(amplitude, std::fabs(term.amplitude));
                frequency = std::max(frequency, term.frequency);
                EXPECT_GE(term.phase, 0.0);
                EXPECT_LE(term.phase, TermStore::largestPhase);
                EXPECT_GE(term.frequency, 0.0);
            }
        }
    }
    EXPECT_LE(amplitude, TermStore::largestAmplitude);
    EXPECT_GT(amplitude, TermStore::largestAmplitude - 0.01);
    EXPECT_LE(frequency, TermStore::largestFrequency);
    EXPECT_GT(frequency, TermStore::largestFrequency - 0.01);
}

TEST(ShippedTermFiles, RegenerateByteForByte) {
    if (!fs::exists(vsop87dDir)) {
        GTEST_SKIP() << vsop87dDir << " is absent";
    }
    const fs::path out =
        fs::temp_directory_path() / ("vantrel-regenerate-" + std::to_string(::getpid()));
    fs::remove_all(out);
    fs::create_directories(out);
    writeTermFiles(shippedSelection(readSolarSystemSeries(vsop87dDir)), out);
    const bool sameIndex = fileBytes(out / "planets.ndx") == fileBytes(dataDir / "planets.ndx");
    const bool sameTerms = fileBytes(out / "planets.dat") == fileBytes(dataDir / "planets.dat");
    fs::remove_all(out);
    EXPECT_TRUE(sameIndex) << "planets.ndx differs from " << dataDir / "planets.ndx";
    EXPECT_TRUE(sameTerms) << "planets.dat differs from " << dataDir / "planets.dat";
}

}  // namespace
}  // namespace vantrel
