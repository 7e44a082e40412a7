// SPDX-License-Identifier: GPL-3.0-or-later
// Satellite coordinates in the ecliptic of date and in Jupiter's apparent frame:
// the pole satellite, the published apparent-frame cases, the K correction's
// root, aliasing of the vectors, and what satelliteRect leaves in the store.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "ephem/angle_helpers.hpp"
#include "ephem/jupiter_constants.hpp"
#include "jsats/argument_store.hpp"
#include "jsats/satellite_position.hpp"

namespace vantrel {
namespace {

constexpr double arcsecond = pi / (180.0 * 3600.0);  // radians

double length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

TEST(SatelliteRect, PoleAtJ2000) {
    // Published: Jupiter's north pole at ecliptic longitude 247.76 deg, latitude 87.78 deg.
    ArgumentStore store;
    galileanArguments(store, 0.0);
    Vector3 pole{};
    satelliteRect(store, 5, 0.0, pole);
    const double tolerance = 5e-7;  // unit vector, to six decimals (0.1 arcsecond)
    EXPECT_NEAR(pole.x, -0.014640, tolerance);
    EXPECT_NEAR(pole.y, -0.035811, tolerance);
    EXPECT_NEAR(pole.z, 0.999251, tolerance);
}

TEST(SatelliteRect, PoleHasUnitLengthFrom1600To2400) {
    const double tolerance = 1e-15;  // the rotations' rounding, far below 1e-6 arcsecond
    for (double T = -4.0; T <= 4.0; T += 0.5) {
        SCOPED_TRACE(T);
        ArgumentStore store;
        galileanArguments(store, T);
        Vector3 pole{};
        satelliteRect(store, 5, T, pole);
        EXPECT_NEAR(length(pole), 1.0, tolerance);
    }
}

TEST(SatelliteRect, MeanLongitudesSurviveTheEvaluation) {
    // Only l_i of the satellite evaluated may move, and only by the rounding of
    // adding and subtracting Sigma_i (radians, a unit or two in the last place).
    const double tolerance = 2e-15;
    for (double T : {-3.7, -0.2, 0.0, 0.15, 2.9}) {
        for (int16_t satellite = 1; satellite <= 4; ++satellite) {
            SCOPED_TRACE(std::to_string(T) + " satellite " + std::to_string(satellite));
            ArgumentStore store;
            galileanArguments(store, T);
            ArgumentStore before = store;
            Vector3 rect{};
            satelliteRect(store, satellite, T, rect);
            EXPECT_NE(store.sigma(satellite), 0.0);
            for (int i = 1; i <= 4; ++i) {
                EXPECT_NEAR(store.meanLongitude(i), before.meanLongitude(i),
                            i == satellite ? tolerance : 0.0);
            }
        }
    }
}

struct ApparentCase {
    Vector3 rect;
    SphericalPos jupiter;
    Vector3 pole;
    int16_t oblate;
    Vector3 expected;
    double tolerance;  // Jupiter equatorial radii
    const char* source;
};

bool sameBits(const Vector3& a, const Vector3& b) {
    return std::bit_cast<uint64_t>(a.x) == std::bit_cast<uint64_t>(b.x) &&
           std::bit_cast<uint64_t>(a.y) == std::bit_cast<uint64_t>(b.y) &&
           std::bit_cast<uint64_t>(a.z) == std::bit_cast<uint64_t>(b.z);
}

// Turns handed in give the coordinates of the plain call bit for bit: made for
// the instant once its arguments are computed they are used, and made for
// another instant, or before the arguments (another psi), they are made again.
TEST(SatelliteRect, GivenTurnsGiveThePlainCoordinates) {
    const double T = 0.2417;  // 2024
    struct Case {
        double turnsT;
        bool argumentsFirst;  // galileanArguments(T) before the turns are made
        const char* what;
    };
    const Case cases[] = {
        {T, true, "turns made for the instant"},
        {T + 1e-6, true, "turns made for another instant"},
        {T, false, "turns made on the store of another instant"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int16_t satellite = 1; satellite <= 5; ++satellite) {
            ArgumentStore plainStore;
            galileanArguments(plainStore, 0.0);
            ArgumentStore store = plainStore;
            Vector3 plain{};
            galileanArguments(plainStore, T);
            satelliteRect(plainStore, satellite, T, plain);

            if (c.argumentsFirst) {
                galileanArguments(store, T);
            }
            const EquatorTurns turns = equatorTurns(store, c.turnsT);
            if (satellite == poleSatellite) {
                galileanArguments(store, T);  // the pole reads psi without computing it
            }
            Vector3 turned{};
            satelliteRect(store, satellite, T, turns, turned);
            EXPECT_TRUE(sameBits(turned, plain)) << "satellite " << satellite;
        }
    }
}

TEST(SatelliteApparent, SatelliteICases) {
    const double stretch = static_cast<double>(poleStretch);
    const double beyond = 5.0 / (5.0 + 3.0 / jupiterRadiiPerAu);  // perspective factor for Z = +3
    const double nearer = 5.0 / (5.0 - 3.0 / jupiterRadiiPerAu);  // and for Z = -3
    const double k1 = satelliteK[0];
    const ApparentCase cases[] = {
        {{3, 0, 4},
         {0, 0, 5},
         {0, 1, 0},
         1,
         {0.00017341, 4.28427, 3},
         5e-6,
         "published: beyond Jupiter, K correction west and perspective below 1"},
        {{3, 0, 4},
         {0, 0, 5},
         {0, 1, 0},
         1,
         {3.0 / k1 * beyond, 4 * stretch * beyond, 3},
         1e-12,
         "the same case, hand computation to rounding"},
        {{3, 0, 4},
         {0, 0, 5},
         {0, 1, 0},
         0,
         {3.0 / k1 * beyond, 4 * beyond, 3},
         1e-12,
         "oblate 0: no stretch of Y"},
        {{-3, 0, 4},
         {0, 0, 5},
         {0, 1, 0},
         1,
         {3.0 / k1 * nearer, 4 * stretch * nearer, -3},
         1e-12,
         "hand computation: nearer than Jupiter, still shifted west, perspective above 1"},
        {{0, -5, 0},
         {0, 0, 5},
         {0, 1, 0},
         1,
         {5, 0, 0},
         1e-12,
         "published: smaller longitude than Jupiter lies west"},
        {{0, -3, 4},
         {0, 0, 5},
         {0.6, 0.8, 0},
         1,
         {0, 5 * stretch, 0},
         1e-12,
         "hand computation: a satellite along the tilted projected pole ends on +Y"},
    };
    for (const ApparentCase& c : cases) {
        SCOPED_TRACE(c.source);
        Vector3 result{};
        satelliteApparent(1, c.rect, c.jupiter, c.pole, c.oblate, result);
        EXPECT_NEAR(result.x, c.expected.x, c.tolerance);
        EXPECT_NEAR(result.y, c.expected.y, c.tolerance);
        EXPECT_NEAR(result.z, c.expected.z, c.tolerance);
    }
}

TEST(SatelliteApparent, RootOfKCorrectionIsZeroWhenRoundingMakesItsArgumentNegative) {
    // A satellite on the X axis: with this longitude, X / r rounds to just above
    // 1 in magnitude (1 - (X/r)^2 = -4.4e-16 on glibc); X must stay finite.
    const Vector3 rect{1, 6, 0};
    const SphericalPos jupiter{-0.16514867741462691, 0, 5};
    Vector3 result{};
    satelliteApparent(1, rect, jupiter, Vector3{0, 1, 0}, 1, result);
    EXPECT_NEAR(result.x, -std::sqrt(37.0), 1e-12);
    EXPECT_NEAR(result.y, 0.0, 1e-12);
    EXPECT_NEAR(result.z, 0.0, 1e-12);
}

TEST(SatelliteApparent, PoleSatelliteIgnoresPoleAndOblate) {
    // Hand computation: the ecliptic pole seen from latitude 30 deg; no stretch,
    // no K correction, no perspective, whatever pole and oblate hold.
    const double lat = 30.0 * degToRad;
    Vector3 result{};
    satelliteApparent(5, Vector3{0, 0, 1}, SphericalPos{1.0, lat, 5}, Vector3{7, -3, 2}, 1, result);
    EXPECT_NEAR(result.x, 0.0, 1e-15);
    EXPECT_NEAR(result.y, std::cos(lat), 1e-15);
    EXPECT_NEAR(result.z, std::sin(lat), 1e-15);
}

TEST(SatelliteApparent, ResultMayBeRectAndForThePoleAlsoPole) {
    // One instant, two views: the result must not depend on whether the vectors
    // are separate or the same.
    const double T = 0.0813;
    const SphericalPos views[] = {{1.23, 0.021, 4.61}, {1.19, 0.022, 5.05}};
    ArgumentStore store;
    galileanArguments(store, T);
    for (const SphericalPos& jupiter : views) {
        Vector3 poleRect{};
        satelliteRect(store, 5, T, poleRect);
        Vector3 pole{};
        satelliteApparent(5, poleRect, jupiter, Vector3{}, 1, pole);
        Vector3 poleInPlace = poleRect;
        satelliteApparent(5, poleInPlace, jupiter, poleInPlace, 1, poleInPlace);
        EXPECT_EQ(poleInPlace.x, pole.x);
        EXPECT_EQ(poleInPlace.y, pole.y);
        EXPECT_EQ(poleInPlace.z, pole.z);
        EXPECT_NEAR(pole.x, 0.0, 0.1);  // the pole projects near the Y axis
        for (int16_t satellite = 1; satellite <= 4; ++satellite) {
            SCOPED_TRACE(satellite);
            Vector3 rect{};
            satelliteRect(store, satellite, T, rect);
            Vector3 separate{};
            satelliteApparent(satellite, rect, jupiter, pole, 1, separate);
            satelliteApparent(satellite, rect, jupiter, pole, 1, rect);
            EXPECT_EQ(rect.x, separate.x);
            EXPECT_EQ(rect.y, separate.y);
            EXPECT_EQ(rect.z, separate.z);
        }
    }
}

TEST(SatellitePosition, SatelliteNumberOutsideOneToFiveIsRejected) {
    ArgumentStore store;
    galileanArguments(store, 0.0);
    for (int16_t satellite : {int16_t{0}, int16_t{6}, int16_t{-1}}) {
        SCOPED_TRACE(satellite);
        Vector3 v{1, 2, 3};
        try {
            satelliteRect(store, satellite, 0.0, v);
            ADD_FAILURE() << "satelliteRect accepted satellite " << satellite;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(satellite)), std::string::npos);
        }
        EXPECT_THROW(satelliteApparent(satellite, v, SphericalPos{0, 0, 5}, Vector3{0, 1, 0}, 1, v),
                     std::invalid_argument);
    }
}

}  // namespace
}  // namespace vantrel
