// SPDX-License-Identifier: GPL-3.0-or-later
// A satellite's true longitude, latitude and radius vector: its three series
// in the order longitude, latitude, radius, with Sigma_i carried between them.
#include "jsats/jovicentric_position.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "ephem/angle_helpers.hpp"
#include "jsats/series_tables.hpp"
#include "jsats/shared_arguments.hpp"

namespace vantrel {

namespace {

// The pairs of each satellite's longitude and radius terms, found once.
const SharedArguments& satelliteSharedArguments(int16_t satellite) {
    static const std::array<SharedArguments, 4> shared = {
        sharedArguments(satelliteISeries), sharedArguments(satelliteIISeries),
        sharedArguments(satelliteIIISeries), sharedArguments(satelliteIVSeries)};
    return shared[static_cast<std::size_t>(satellite - 1)];
}

}  // namespace

SphericalPos seriesPosition(ArgumentStore& store, int16_t satellite) {
    const SatelliteSeries& series = satelliteSeries(satellite);
    const SharedArguments& shared = satelliteSharedArguments(satellite);
    double& longitude = store.meanLongitude(satellite);
    double& sigma = store.sigma(satellite);
    const auto longitudeBefore = std::bit_cast<uint64_t>(longitude);

    std::array<double, SharedArguments::largestSeries> cosines;
    sigma = sumSeriesKeepingCosines(series.longitude, store, shared, cosines) * degToRad;
    longitude += sigma;
    const double trueLongitude = longitude;
    const double latitude = std::atan(sumSeries(series.latitude, store));
    longitude -= sigma;
    // Between the two series only Sigma_i, which no pair reads, and l_i have
    // been written: with l_i back to its bits the paired arguments are the
    // longitude series' own.
    const double radiusSum = std::bit_cast<uint64_t>(longitude) == longitudeBefore
                                 ? sumSeriesWithCosines(series.radius, store, shared, cosines)
                                 : sumSeries(series.radius, store);
    const double radius = (1.0 + radiusSum) * series.radiusScale;
    return SphericalPos{trueLongitude, latitude, radius};
}

SphericalPos jovicentricPosition(ArgumentStore& store, int16_t satellite, double T) {
    galileanArguments(store, T);
    return seriesPosition(store, satellite);
}

}  // namespace vantrel
