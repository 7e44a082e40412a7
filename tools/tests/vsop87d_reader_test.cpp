// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of the published VSOP87D text files, on small fixtures in the
// published column layout.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tools/vsop87d_reader.hpp"

namespace vantrel {
namespace {

// Jupiter's first two longitude terms of power 0 as published, and one radius
// term of power 2 with its own header.
const std::string lonHeader =
    " VSOP87 VERSION D4    JUPITER   VARIABLE 1 (LBR)       *T**0      2 TERMS    HELIOCENTRIC "
    "DYNAMICAL "
    "ECLIPTIC AND EQUINOX OF THE DATE";
// The same value stands in two columns of this line, 0.59954691495, so it cannot show which of
// them the reader takes; the second term, whose columns all differ, can.
const std::string lonTerm1 =
    " 4510    1  0  0  0  0  0  0  0  0  0  0  0  0  0.00000000000     0.59954691495     "
    "0.59954691495 "
    "0.00000000000       0.00000000000 ";
// Its leading digits 4510 carry what the reader checks against the header: version 4, body 5,
// coordinate 1, power 0. The amplitude expected is 0.09695898711, not the 0.09394434608 or
// -0.02398968572 in the columns before it.
const std::string lonTerm2 =
    " 4510    2  0  0  0  0  1  0  0  0  0  0  0  0  0.09394434608    -0.02398968572     "
    "0.09695898711 "
    "5.06191793105     529.69096509460 ";
const std::string radiusHeader =
    " VSOP87 VERSION D4    JUPITER   VARIABLE 3 (LBR)       *T**2      1 TERMS    HELIOCENTRIC "
    "DYNAMICAL "
    "ECLIPTIC AND EQUINOX OF THE DATE";
// The digits 4532 match the radius header: coordinate 3, power 2.
const std::string radiusTerm =
    " 4532    1  0  0  0  0  1  0  0  0  0  0  0  0  0.00000000000    -0.00000000000     "
    "0.00079644833 "
    "1.35865896596    1059.38193018920 ";

// The file name serves the error messages alone, while jupiter sets the body name and body code
// that the text must carry.
PlanetSeries read(const std::string& text) {
    std::istringstream in(text);
    return readPlanetSeries(in, "VSOP87D.jup", jupiter);
}

TEST(Vsop87dReader, TakesAmplitudePhaseFrequencyFromTheirColumns) {
    const PlanetSeries series = read(lonHeader + "\n" + lonTerm1 + "\n" + lonTerm2 + "\n" +
                                     radiusHeader + "\n" + radiusTerm + "\n");
    // coordinate and power pick the block, k the term inside it in file order.
    struct Case {
        int coordinate, power, k;
        double amplitude, phase, frequency;  // rad or AU, rad, rad per millennium
    };
    const Case cases[] = {
        {1, 0, 0, 0.59954691495, 0.0, 0.0},
        {1, 0, 1, 0.09695898711, 5.06191793105, 529.69096509460},
        {3, 2, 0, 0.00079644833, 1.35865896596, 1059.38193018920},
    };
    for (const Case& c : cases) {
        const auto& block = series.blocks[blockNumber(c.coordinate, c.power)];
        // A fatal check, so a block that came out too short ends the test here instead of being
        // indexed past its end below.
        ASSERT_GT(block.size(), static_cast<std::size_t>(c.k));
        // Exact equality is fair: the expected literals spell the same decimals as the fixture,
        // and both are converted straight to double with no arithmetic in between.
        EXPECT_EQ(block[c.k].amplitude, c.amplitude);
        EXPECT_EQ(block[c.k].phase, c.phase);
        EXPECT_EQ(block[c.k].frequency, c.frequency);
    }
    EXPECT_EQ(series.termCount(), 3u);  // the series the file lacks stay empty
    EXPECT_TRUE(series.blocks[blockNumber(2, 0)].empty());
}

TEST(Vsop87dReader, RefusesAFileThatBreaksTheFormat) {
    std::string badAmplitude = lonTerm2;
    // Index 85 is column 86, inside the amplitude field. 0.09695898711 becomes 0x.y695898711,
    // which starts with a valid 0, so the case also proves that a number followed by other
    // characters is refused.
    badAmplitude.replace(85, 3, "x.y");
    std::string wrongCoordinate = lonTerm2;
    // Index 3 is column 4, the coordinate: 4510 becomes 4520, a term of coordinate 2 under a
    // header of coordinate 1.
    wrongCoordinate[3] = '2';
    struct Case {
        const char* what;
        std::string text;
        const char* message;  // part of the error expected
    };
    const Case cases[] = {
        {"fewer terms than announced", lonHeader + "\n" + lonTerm1 + "\n",
         "VSOP87D.jup line 2: the file ends after 1 of the 2 terms"},
        {"another body's header",
         lonHeader.substr(0, 22) + "EARTH    " + lonHeader.substr(31) + "\n",
         "VSOP87D.jup line 1: the header names body \"EARTH\", expected JUPITER"},
        {"an amplitude that is no number", lonHeader + "\n" + lonTerm1 + "\n" + badAmplitude + "\n",
         "VSOP87D.jup line 3: amplitude A"},
        {"a term of another coordinate",
         lonHeader + "\n" + lonTerm1 + "\n" + wrongCoordinate + "\n",
         "VSOP87D.jup line 3: the term's version, body, coordinate or power"},
        {"a term without a header", lonTerm1 + "\n",
         "VSOP87D.jup line 1: expected a series header"},
        {"a series given twice",
         lonHeader + "\n" + lonTerm1 + "\n" + lonTerm2 + "\n" + lonHeader + "\n",
         "VSOP87D.jup line 4: a second series of coordinate 1, power 0"},
    };
    for (const Case& c : cases) {
        try {
            read(c.text);
            // A non-fatal failure, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const SeriesFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.what << ": " << error.what();
        }
    }
}

TEST(Vsop87dReader, NamesAMissingFile) {
    try {
        // The file is looked up by the planet's extension, hence the .ear in the message for
        // earth.
        readPlanetSeriesFile("/nonexistent-vsop87d-dir", earth);
        FAIL() << "no error";
    } catch (const SeriesFormatError& error) {
        EXPECT_STREQ(error.what(),
                     "/nonexistent-vsop87d-dir/VSOP87D.ear: cannot be opened for reading");
    }
}

}  // namespace
}  // namespace vantrel
