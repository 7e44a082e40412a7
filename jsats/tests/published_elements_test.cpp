// SPDX-License-Identifier: GPL-3.0-or-later
// The element table of the satellite theory and the polynomials that orient
// Jupiter's equator, against what can check them independently: the Laplace
// relation of satellites I to III, and a second transcription of the
// published values.
//
// The second transcription is typed afresh from the book, not copied from the
// code: J. Meeus, Astronomical Algorithms, 1st ed. (Willmann-Bell, 1991),
// chapter "Positions of the Satellites of Jupiter", the method of higher
// accuracy (the mean longitudes, perijoves and nodes of the four satellites,
// the node psi of Jupiter's equator, its inclination I and the precession P
// from B1950.0), and Jupiter's orbit on the ecliptic of date (node OmegaJ and
// inclination iJ) from the table of the elements of the planetary orbits for
// the mean equinox of date in chapter "Elements of the Planetary Orbits".
//
// It is the only check that sees a swapped pair of digits in the perijove
// and node rates or in the polynomials of I, OmegaJ and iJ: such a typo moves
// a satellite by 1 to 3 km over centuries, while the theory itself lies
// hundreds of kilometres from the JPL-based positions, so no comparison with
// an ephemeris can see it; and the Laplace relation binds only the mean
// longitudes of I to III.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "ephem/angle_helpers.hpp"
#include "jsats/argument_store.hpp"
#include "jsats/satellite_position.hpp"

namespace vantrel {
namespace {

// Days of dynamical time from JDE 2443000.5, the theory's epoch.
double daysFromEpoch(double T) { return 36525.0 * T + 8544.5; }
double centuriesFromJ2000(double t) { return (t - 8544.5) / 36525.0; }

// The angle a - b in (-180, 180] degrees, for angles given in degrees.
double degreesApart(double a, double b) { return std::remainder(a - b, 360.0); }

double meanLongitudeDegrees(ArgumentStore& store, int i) {
    return store.meanLongitude(i) / degToRad;
}

TEST(PublishedElements, LaplaceRelationOfSatellitesOneToThree) {
    // The resonance of I, II and III: n1 - 3 n2 + 2 n3 = 0 and
    // l1 - 3 l2 + 2 l3 = 180 degrees. The published longitudes at the epoch
    // carry five decimals and the daily motions nine, so with the weights
    // 1 + 3 + 2 the relation holds to 6 x 0.5e-5 = 3e-5 degrees and
    // 6 x 0.5e-9 = 3e-9 degrees per day. Measured on the table: 1e-5 degrees
    // and 2e-9 degrees per day. A swapped pair of digits in any of these six
    // numbers moves the relation by at least 9e-9 degrees per day or 9e-5
    // degrees.
    const auto librationAngle = [](double t) {
        ArgumentStore store;
        galileanArguments(store, centuriesFromJ2000(t));
        return meanLongitudeDegrees(store, 1) - 3.0 * meanLongitudeDegrees(store, 2) +
               2.0 * meanLongitudeDegrees(store, 3);
    };
    EXPECT_NEAR(degreesApart(librationAngle(0.0), 180.0), 0.0, 3e-5);  // degrees

    // The rate over 10,000 years, from the angle at both ends (its rounding,
    // about 1e-7 degrees, is 3e-14 degrees per day over that span).
    const double span = 3652500.0;  // days
    const double rate =
        degreesApart(librationAngle(span / 2.0), librationAngle(-span / 2.0)) / span;
    EXPECT_NEAR(rate, 0.0, 3e-9);  // degrees per day
}

// One row of the published elements: degrees, and degrees per day.
struct PublishedRow {
    double longitude, longitudeRate;
    double perijove, perijoveRate;
    double node, nodeRate;
};

// Satellites I to IV, typed from the book.
constexpr std::array<PublishedRow, 4> publishedElements{{
    //  l at epoch   daily motion    pi         its motion    omega      its motion
    {106.07947, 203.488955432, 58.3329, 0.16103936, 311.0793, -0.13279430},
    {175.72938, 101.374724550, 132.8959, 0.04647985, 100.5099, -0.03263047},
    {120.55434, 50.317609110, 187.2887, 0.00712740, 119.1688, -0.00717704},
    {84.44868, 21.571071314, 335.3418, 0.00183998, 322.5729, -0.00175934},
}};

TEST(PublishedElements, ElementTableMatchesTheBook) {
    // At the epoch and 1000 years before and after it, each of l_i, pi_i and
    // omega_i against epoch value + daily motion x t from the typed table.
    // Tolerance 1e-9 radian (0.0002 arcsecond): the rounding of t x rate at
    // 400,000 days. The smallest swap of two digits in a rate, 9e-8 degrees
    // per day, is 6e-4 radian there; a swap in an epoch value at least 1e-5
    // degrees, 1.7e-7 radian.
    const double tolerance = 1e-9;  // radians
    for (const double t : {0.0, 365250.0, -365250.0}) {
        ArgumentStore store;
        galileanArguments(store, centuriesFromJ2000(t));
        for (int i = 1; i <= 4; ++i) {
            SCOPED_TRACE("satellite " + std::to_string(i) + ", t = " + std::to_string(t) + " days");
            const PublishedRow& row = publishedElements[static_cast<std::size_t>(i - 1)];
            const double l = (row.longitude + row.longitudeRate * t) * degToRad;
            EXPECT_NEAR(std::remainder(store.meanLongitude(i) - l, twoPi), 0.0, tolerance)
                << "mean longitude";
            EXPECT_NEAR(store.perijove(i), (row.perijove + row.perijoveRate * t) * degToRad,
                        tolerance)
                << "perijove";
            EXPECT_NEAR(store.node(i), (row.node + row.nodeRate * t) * degToRad, tolerance)
                << "node";
        }
    }
}

// Constants the program holds in single precision (its convention for the
// theory's constants so marked), in degrees, converted to radians.
double singlePrecisionDegrees(double degrees) {
    return static_cast<double>(static_cast<float>(degrees)) * degToRad;
}

// Rotations of a vector by the angle a about the x and the z axis.
Vector3 aboutX(const Vector3& v, double a) {
    return {v.x, v.y * std::cos(a) - v.z * std::sin(a), v.y * std::sin(a) + v.z * std::cos(a)};
}
Vector3 aboutZ(const Vector3& v, double a) {
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a), v.z};
}

// Jupiter's north pole in the ecliptic of date from the typed polynomials:
// the pole of Jupiter's equator turned by I about x, by psi + P - OmegaJ
// about z, by iJ about x and by OmegaJ about z.
Vector3 publishedPole(double T) {
    const double t = daysFromEpoch(T);
    const double T1950 = T + (2451545.0 - 2433282.4235) / 36525.0;  // centuries from B1950.0
    const double psi = singlePrecisionDegrees(316.5182) - (0.00000208 * degToRad) * t;
    const double I = singlePrecisionDegrees(3.120262) + singlePrecisionDegrees(0.0006) * T;
    const double P = (1.3966626 * degToRad) * T1950 + (0.0003088 * degToRad) * T1950 * T1950;
    const double OmegaJ = 100.464441 * degToRad + singlePrecisionDegrees(1.020955) * T +
                          (0.00040117 * degToRad) * T * T + (0.000000569 * degToRad) * T * T * T;
    const double iJ = singlePrecisionDegrees(1.30327) - (0.0054966 * degToRad) * T +
                      (0.00000465 * degToRad) * T * T - (0.000000004 * degToRad) * T * T * T;
    Vector3 pole = aboutX(Vector3{0.0, 0.0, 1.0}, I);
    pole = aboutZ(pole, psi + P - OmegaJ);
    pole = aboutX(pole, iJ);
    return aboutZ(pole, OmegaJ);
}

TEST(PublishedElements, PolePolynomialsMatchTheBook) {
    // The pole satellite carries every polynomial of the rotations. Far from
    // J2000 their rates show: 1000 and 2000 years away the smallest swap of
    // two digits (9e-8 degrees per century squared in iJ, 3.6e-8 degrees per
    // century cubed in iJ, 2.7e-8 in OmegaJ, weighted by sin iJ) moves the
    // pole by more than 1e-8. Tolerance 1e-12 on the unit vector (2e-7
    // arcsecond): the rounding of the rotations.
    const double tolerance = 1e-12;
    for (const double T : {-20.0, -10.0, 10.0, 20.0}) {
        SCOPED_TRACE("T = " + std::to_string(T));
        ArgumentStore store;
        galileanArguments(store, T);
        Vector3 pole{};
        satelliteRect(store, 5, T, pole);
        const Vector3 expected = publishedPole(T);
        EXPECT_NEAR(pole.x, expected.x, tolerance);
        EXPECT_NEAR(pole.y, expected.y, tolerance);
        EXPECT_NEAR(pole.z, expected.z, tolerance);
    }
}

}  // namespace
}  // namespace vantrel
