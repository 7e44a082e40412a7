// SPDX-License-Identifier: GPL-3.0-or-later
// The precise model's central meridians against the same definitions worked
// another way: the library's own light-time-corrected (astrometric) right
// ascension and declination of Jupiter's centre, and the sub-Earth longitude
// by spherical trigonometry from the pole's right ascension and declination.
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <numbers>

#include "ephem/delta_t.hpp"
#include "ephem/julian_day.hpp"
#include "ephem/term_store.hpp"
#include "kov3/face/precise_meridians.hpp"
#include "swiss_ephemeris_test.hpp"

namespace vantrel::face {
namespace {

constexpr double deg = std::numbers::pi / 180.0;

// Degrees from a to b, in (-180, 180].
double turn(double a, double b) { return longitudeDifferenceDeg(b, a); }

// Systems I, II and III by the textbook's route: W from d at the emission,
// the pole's right ascension and declination, and
// tan xi = (sin d0 cos D cos(a0 - A) - sin D cos d0) / (cos D sin(a0 - A)),
// A and D Jupiter's astrometric place, CM = W - xi.
std::array<double, 3> meridiansBySphericalTrigonometry(double jdUT, bool lightTime) {
    char error[AS_MAXCH] = {0};
    const double jdTT = jdUT + swe_deltat(jdUT);
    double place[6] = {0};
    int flags = SEFLG_SWIEPH | SEFLG_EQUATORIAL | SEFLG_J2000 | SEFLG_ICRS | SEFLG_NOABERR |
                SEFLG_NOGDEFL | SEFLG_CENTER_BODY;
    if (!lightTime)
        flags |= SEFLG_TRUEPOS;
    if (swe_calc(jdTT, SE_JUPITER, flags, place, error) < 0) {
        ADD_FAILURE() << error;
    }
    const double lightDays = place[2] * 149597870.7 / 299792.458 / 86400.0;
    const double d = jdTT - (lightTime ? lightDays : 0.0) - 2451545.0;
    const double T = d / 36525.0;
    const double a0 = (268.056595 - 0.006499 * T) * deg;
    const double d0 = (64.495303 + 0.002413 * T) * deg;
    const double A = place[0] * deg;
    const double D = place[1] * deg;
    const double xi =
        std::atan2(std::sin(d0) * std::cos(D) * std::cos(a0 - A) - std::sin(D) * std::cos(d0),
                   std::cos(D) * std::sin(a0 - A)) /
        deg;
    return {67.1 + 877.900 * d - xi, 43.3 + 870.270 * d - xi, 284.95 + 870.5360000 * d - xi};
}

class PreciseMeridiansTest : public SwissEphemerisTest {};

// Instants from 1950 to 2090, at Jupiter's seasons and distances.
const double instants[] = {2433282.5,  2441000.31, 2451545.0, 2458500.77,
                           2461148.64, 2466000.3,  2484000.6};

TEST_F(PreciseMeridiansTest, AgreeWithTheSphericalTrigonometryOfTheLibrarysAstrometricPlace) {
    const PreciseMeridians source(*ephemeris);
    for (double jdUT : instants) {
        SCOPED_TRACE(jdUT);
        const CentralMeridians cm = source.at(jdUT);
        const std::array<double, 3> expected = meridiansBySphericalTrigonometry(jdUT, true);
        EXPECT_NEAR(turn(expected[0], cm.systemIDeg), 0.0, 0.02);
        EXPECT_NEAR(turn(expected[1], cm.systemIIDeg), 0.0, 0.02);
        EXPECT_NEAR(turn(expected[2], cm.systemIIIDeg), 0.0, 0.02);
    }
}

// Without the light time (35 to 52 minutes) Jupiter is drawn 20 to 30 deg of
// rotation away: the comparison must see it.
TEST_F(PreciseMeridiansTest, LeavingOutTheLightTimeIsSeen) {
    const PreciseMeridians source(*ephemeris);
    for (double jdUT : instants) {
        SCOPED_TRACE(jdUT);
        const double withoutLightTime = meridiansBySphericalTrigonometry(jdUT, false)[1];
        EXPECT_GT(std::abs(turn(withoutLightTime, source.at(jdUT).systemIIDeg)), 15.0);
    }
}

// The analytical theory's meridians against the precise ones: the same
// definitions, the VSOP87 terms and the program's Delta T. The Delta T
// difference alone is its seconds times 870.27 deg/day.
TEST_F(PreciseMeridiansTest, TheTheoryDiffersByLittleMoreThanItsDeltaT) {
    TermStore store([](const std::string&) {});
    store.openPlanetTerms(FACE_TERM_FILE_DIR);
    store.loadPlanetTerms(3);
    store.loadPlanetTerms(5);
    const TheoryMeridians theory(store);
    const PreciseMeridians precise(*ephemeris);
    for (double jdUT : instants) {
        SCOPED_TRACE(jdUT);
        const double deltaTGap = deltaT(julianCenturies(jdUT)) - ephemeris->observedDeltaT(jdUT);
        const double expectedGapDeg = deltaTGap / 86400.0 * 870.27;
        EXPECT_NEAR(turn(precise.at(jdUT).systemIIDeg, theory.at(jdUT).systemIIDeg), expectedGapDeg,
                    0.02);
    }
}

}  // namespace
}  // namespace vantrel::face
