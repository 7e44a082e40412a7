// SPDX-License-Identifier: GPL-3.0-or-later
// Jupiter and the Sun at a site from the shipped term files, against the Swiss
// Ephemeris (topocentric swe_calc_ut, then swe_azalt's true altitude, no
// refraction) where libswe is installed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ephem/angle_helpers.hpp"
#include "ephem/jupiter_and_sun.hpp"
#include "ephem/term_store.hpp"

#ifdef EPHEM_HAVE_SWE
#include <swephexp.h>
#endif

namespace vantrel {
namespace {

constexpr double degree = degToRad;

TermStore loadedStore() {
    TermStore store;
    store.openPlanetTerms(EPHEM_TERM_FILE_DIR);
    store.loadPlanetTerms(3);
    store.loadPlanetTerms(5);
    return store;
}

TEST(JupiterAndSunAtSite, ElongationAtConjunctionAndOpposition) {
    // Jupiter's conjunction with the Sun of 2023 April 11 and its opposition of
    // 2023 November 3 (Astronomical Almanac 2023): the elongation is near 0
    // (Jupiter's latitude keeps it about 1 degree away) and near 180.
    const TermStore store = loadedStore();
    const GeodeticSite equator{0.0, 0.0, 0.0};
    const SkyAtSite conjunction = jupiterAndSunAtSite(store, equator, 2460045.5);
    EXPECT_LT(conjunction.elongation, 1.5 * degree);
    const SkyAtSite opposition = jupiterAndSunAtSite(store, equator, 2460251.5);
    EXPECT_GT(opposition.elongation, 178.0 * degree);
    // At opposition the Sun is down where Jupiter is up, and the other way.
    EXPECT_LT(opposition.jupiter.altitude * opposition.sun.altitude, 0.0);
}

#ifdef EPHEM_HAVE_SWE

struct SiteCase {
    const char* name;
    double latitudeDeg, longitudeDeg, heightM;
    double jdUT;
};

// Swiss azimuth is counted from the south through the west; ours from the north
// through the east.
double fromSwissAzimuth(double swissDeg) { return std::fmod(swissDeg + 180.0, 360.0); }

HorizontalPos swissHorizontal(int body, const SiteCase& c) {
    char message[AS_MAXCH] = "";
    swe_set_topo(c.longitudeDeg, c.latitudeDeg, c.heightM);
    double equatorial[6] = {};
    const int32 flags = SEFLG_SWIEPH | SEFLG_EQUATORIAL | SEFLG_TOPOCTR;
    if (swe_calc_ut(c.jdUT, body, flags, equatorial, message) < 0) {
        ADD_FAILURE() << "swe_calc_ut: " << message;
    }
    double geopos[3] = {c.longitudeDeg, c.latitudeDeg, c.heightM};
    double horizontal[3] = {};
    swe_azalt(c.jdUT, SE_EQU2HOR, geopos, 0.0, 0.0, equatorial, horizontal);
    return HorizontalPos{fromSwissAzimuth(horizontal[0]) * degree, horizontal[1] * degree};
}

TEST(JupiterAndSunAtSite, AgreesWithSwissEphemeris) {
    swe_set_ephe_path(const_cast<char*>(EPHEM_SWE_EPHE_DIR));
    // Sites chosen for the hard places of the geometry; instants spread over
    // 1950 to 2029 and over the hours of the day.
    const SiteCase cases[] = {
        {"Tromso, 69.65 N (high latitude)", 69.6496, 18.9560, 10.0, 2460310.25},
        {"Longyearbyen, 78.2 N (high latitude, winter)", 78.2232, 15.6267, 20.0, 2433300.9},
        {"Sydney, 33.9 S (southern hemisphere)", -33.8688, 151.2093, 50.0, 2451545.0},
        {"Punta Arenas, 53.2 S (southern hemisphere)", -53.1638, -70.9171, 30.0, 2444000.6},
        {"Suva, 178.4 E (near the date line)", -18.1416, 178.4419, 5.0, 2455000.42},
        {"Chatham Islands, 176.6 W (near the date line)", -43.9535, -176.5597, 20.0, 2462500.1},
        {"2000 m, 29.4 N 79.5 E", 29.3600, 79.4600, 2000.0, 2458849.75},
    };
    const TermStore store = loadedStore();
    double largest = 0.0;
    for (const SiteCase& c : cases) {
        const GeodeticSite site{c.latitudeDeg * degree, c.longitudeDeg * degree, c.heightM};
        const SkyAtSite ours = jupiterAndSunAtSite(store, site, c.jdUT);
        const struct {
            const char* body;
            HorizontalPos ours, swiss;
        } bodies[] = {{"Jupiter", ours.jupiter, swissHorizontal(SE_JUPITER, c)},
                      {"Sun", ours.sun, swissHorizontal(SE_SUN, c)}};
        for (const auto& b : bodies) {
            const double altitudeError = std::abs(b.ours.altitude - b.swiss.altitude) / degree;
            // The azimuth error as an arc on the sky, so that it stays meaningful
            // near the zenith.
            const double azimuthError =
                std::abs(std::remainder(b.ours.azimuth - b.swiss.azimuth, twoPi)) *
                std::cos(b.swiss.altitude) / degree;
            EXPECT_LT(altitudeError, 0.05) << c.name << ", " << b.body;
            EXPECT_LT(azimuthError, 0.05)
                << c.name << ", " << b.body << ": azimuth " << b.ours.azimuth / degree
                << " against " << b.swiss.azimuth / degree;
            largest = std::max({largest, altitudeError, azimuthError});
        }
    }
    swe_close();
    RecordProperty("largest_difference_deg", std::to_string(largest));
    std::printf("largest difference from the Swiss Ephemeris: %.4f degrees\n", largest);
}

#else

TEST(JupiterAndSunAtSite, AgreesWithSwissEphemeris) {
    GTEST_SKIP() << "the Swiss Ephemeris (libswe-dev) is not installed";
}

#endif

}  // namespace
}  // namespace vantrel
