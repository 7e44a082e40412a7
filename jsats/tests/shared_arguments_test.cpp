// SPDX-License-Identifier: GPL-3.0-or-later
// The radius series' cosines taken from the longitude series' sincos: the
// satellites' positions bit for bit those of the three series summed one by
// one, over instants of the accepted years, the drifted l_i included.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "ephem/angle_helpers.hpp"
#include "jsats/argument_store.hpp"
#include "jsats/jovicentric_position.hpp"
#include "jsats/series_tables.hpp"
#include "jsats/shared_arguments.hpp"

namespace vantrel {
namespace {

bool sameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// The position as the three series give it summed in turn, each term by
// itself: the reference the shared cosines must reproduce.
SphericalPos summedInTurn(ArgumentStore& store, int16_t satellite) {
    const SatelliteSeries& series = satelliteSeries(satellite);
    double& longitude = store.meanLongitude(satellite);
    double& sigma = store.sigma(satellite);
    sigma = sumSeries(series.longitude, store) * degToRad;
    longitude += sigma;
    const double trueLongitude = longitude;
    const double latitude = std::atan(sumSeries(series.latitude, store));
    longitude -= sigma;
    const double radius = (1.0 + sumSeries(series.radius, store)) * series.radiusScale;
    return SphericalPos{trueLongitude, latitude, radius};
}

TEST(SharedArguments, PositionsBitForBitThoseOfTheSeriesSummedInTurn) {
    std::mt19937_64 random(20241226);
    std::uniform_real_distribution<double> century(-20.0, 80.0);  // the years 0 to 9999
    int drifted = 0;
    for (int n = 0; n < 20000; ++n) {
        const double T = century(random);
        ArgumentStore shared;
        galileanArguments(shared, T);
        ArgumentStore reference = shared;
        for (int16_t satellite = 1; satellite <= 4; ++satellite) {
            const double before = shared.meanLongitude(satellite);
            const SphericalPos expected = summedInTurn(reference, satellite);
            const SphericalPos position = seriesPosition(shared, satellite);
            ASSERT_TRUE(sameBits(position.lon, expected.lon) &&
                        sameBits(position.lat, expected.lat) &&
                        sameBits(position.radius, expected.radius))
                << "satellite " << satellite << " at T = " << T;
            ASSERT_TRUE(
                sameBits(shared.meanLongitude(satellite), reference.meanLongitude(satellite)));
            drifted += sameBits(shared.meanLongitude(satellite), before) ? 0 : 1;
        }
    }
    // Instants at which l_i came back other than it was, so that the radius
    // series is summed by itself there, must be among them.
    EXPECT_GT(drifted, 0);
}

TEST(SharedArguments, MostRadiusTermsTakeTheirCosineFromTheLongitudeSeries) {
    // Published tables: 41 of the 45 radius terms write their argument as a
    // longitude term does (I: 8 of 8, II: 10 of 11, III: 10 of 10, IV: 13 of 16).
    const int expected[] = {8, 10, 10, 13};
    for (int satellite = 1; satellite <= 4; ++satellite) {
        const SatelliteSeries& series = satelliteSeries(satellite);
        const SharedArguments shared = sharedArguments(series);
        int paired = 0;
        for (std::size_t k = 0; k < series.radius.size(); ++k) {
            paired += shared.longitudeOf[k] >= 0 ? 1 : 0;
        }
        EXPECT_EQ(paired, expected[satellite - 1]) << "satellite " << satellite;
    }
}

}  // namespace
}  // namespace vantrel
