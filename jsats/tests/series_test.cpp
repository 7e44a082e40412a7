// SPDX-License-Identifier: GPL-3.0-or-later
// The periodic series of satellites I to IV, evaluated in the order longitude,
// latitude, radius on a store set by hand, against the published check values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "ephem/angle_helpers.hpp"
#include "jsats/jovicentric_position.hpp"
#include "jsats/series_tables.hpp"

namespace vantrel {
namespace {

// The two argument sets of the check values: every argument zero, and the
// set l1..l4 = 1..4, pi1..pi4 = 0.5..3.5, omega1..omega4 = 0.25..1.75,
// psi = 0.1, G = 0.2, Gprime = 0.3, PhiLambda = 0.4, PiJ = 0.6 (radians).
// Marked computed for T = 0, so that galileanArguments(store, 0) keeps them.
ArgumentStore zeroArguments() {
    ArgumentStore store;
    store.computed = true;
    store.lastInstant = 0.0;
    return store;
}

ArgumentStore handArguments() {
    ArgumentStore store = zeroArguments();
    store.l1 = 1.0, store.l2 = 2.0, store.l3 = 3.0, store.l4 = 4.0;
    store.pi1 = 0.5, store.pi2 = 1.5, store.pi3 = 2.5, store.pi4 = 3.5;
    store.omega1 = 0.25, store.omega2 = 0.75, store.omega3 = 1.25, store.omega4 = 1.75;
    store.psi = 0.1, store.G = 0.2, store.Gprime = 0.3, store.PhiLambda = 0.4, store.PiJ = 0.6;
    return store;
}

// Radians: the rounding of (l_i + Sigma_i) - Sigma_i, a unit or two in the last place.
constexpr double restoreTolerance = 2e-15;

struct SeriesCase {
    int16_t satellite;
    ArgumentStore (*arguments)();
    double longitudeSum, sumTolerance;  // degrees
    double Sigma, sigmaTolerance;       // radians
    double B, latitudeTolerance;        // radians
    double R, radiusTolerance;          // Jupiter equatorial radii
    const char* source;
};

// Tolerances are half a unit in the last digit published; 0 where the value is exact.
const SeriesCase seriesCases[] = {
    {1, zeroArguments, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 5.8824734, 5e-8,
     "satellite I, all arguments zero: Sigma1 and B1 exactly 0"},
    {1, handArguments, -0.43263945, 5e-9, -0.0075509829, 5e-11, 0.00044916797, 5e-12, 5.9175536,
     5e-8, "satellite I, hand argument set"},
    {2, zeroArguments, -0.0006797632, 5e-11, -0.00001186411, 5e-12, -0.00000009959748, 5e-15,
     9.482697, 5e-7, "satellite II, all arguments zero: the phase 52.225 deg"},
    {2, handArguments, -1.0249283, 5e-8, -0.017888373, 5e-10, 0.0076997934, 5e-11, 9.4433522, 5e-8,
     "satellite II, hand argument set"},
    {3, zeroArguments, -0.0009406026, 5e-11, -0.00001641661, 5e-12, -0.00000003254473, 5e-15,
     14.96611, 5e-6, "satellite III, all arguments zero: the phase 52.225 deg"},
    {3, handArguments, 0.045526418, 5e-10, 0.00079458588, 5e-12, 0.0032438586, 5e-11, 14.969539,
     5e-7, "satellite III, hand argument set"},
    {4, zeroArguments, -0.002104063, 5e-10, -0.00003672282, 5e-12, 0.0000001348168, 5e-14, 26.18223,
     5e-6, "satellite IV, all arguments zero: the four constant phases"},
    {4, handArguments, 0.42653703, 5e-9, 0.0074444756, 5e-11, 0.008578446, 5e-10, 26.198227, 5e-7,
     "satellite IV, hand argument set"},
};

TEST(SatelliteSeries, PublishedCheckValues) {
    for (const SeriesCase& c : seriesCases) {
        SCOPED_TRACE(c.source);
        ArgumentStore store = c.arguments();
        const double meanLongitude = store.meanLongitude(c.satellite);
        EXPECT_NEAR(sumSeries(satelliteSeries(c.satellite).longitude, store), c.longitudeSum,
                    c.sumTolerance);

        const SphericalPos position = jovicentricPosition(store, c.satellite, 0.0);
        EXPECT_NEAR(store.sigma(c.satellite), c.Sigma, c.sigmaTolerance);
        EXPECT_EQ(position.lon, meanLongitude + store.sigma(c.satellite));
        EXPECT_NEAR(position.lat, c.B, c.latitudeTolerance);
        EXPECT_NEAR(position.radius, c.R, c.radiusTolerance);
        // The true longitude was only borrowed for the latitude series.
        EXPECT_NEAR(store.meanLongitude(c.satellite), meanLongitude, restoreTolerance);
    }
}

TEST(SatelliteSeries, ConstantPhasesAtZeroArguments) {
    // With every argument zero only the phase terms contribute to the longitude
    // sums, exactly: single-precision coefficients times the sines of the phases
    // as published in radians (52.225, 188.37 and 149.15 degrees, single
    // precision, times the double nearest pi/180), added in table order.
    const double phase52 = std::sin(0.9114981752224277);
    const double phase188 = std::sin(3.2876766267605637);
    const double phase149 = std::sin(2.603158472823099);
    const ArgumentStore store = zeroArguments();
    EXPECT_EQ(sumSeries(satelliteSeries(2).longitude, store), -0.00086f * phase52);
    EXPECT_EQ(sumSeries(satelliteSeries(3).longitude, store), -0.00119f * phase52);
    EXPECT_EQ(
        sumSeries(satelliteSeries(4).longitude, store),
        -0.00284f * phase52 + 0.00035f * phase188 + 0.0003f * phase149 + -0.00026f * phase188);
}

TEST(SatelliteSeries, TermCounts) {
    struct Counts {
        int satellite;
        std::size_t longitude, latitude, radius;
    };
    // The published tables of satellites I to IV.
    const Counts cases[] = {{1, 23, 7, 8}, {2, 41, 9, 11}, {3, 43, 11, 10}, {4, 50, 8, 16}};
    for (const Counts& c : cases) {
        SCOPED_TRACE(c.satellite);
        const SatelliteSeries& series = satelliteSeries(c.satellite);
        EXPECT_EQ(series.longitude.size(), c.longitude);
        EXPECT_EQ(series.latitude.size(), c.latitude);
        EXPECT_EQ(series.radius.size(), c.radius);
    }
}

TEST(SatelliteSeries, SatelliteNumberOutsideOneToFourIsRejected) {
    ArgumentStore store = zeroArguments();
    EXPECT_THROW(seriesPosition(store, 0), std::invalid_argument);
    EXPECT_THROW(seriesPosition(store, 5), std::invalid_argument);
}

}  // namespace
}  // namespace vantrel
