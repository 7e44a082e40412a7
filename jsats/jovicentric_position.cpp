// SPDX-License-Identifier: GPL-3.0-or-later
// A satellite's true longitude, latitude and radius vector: its three series
// in the order longitude, latitude, radius, with Sigma_i carried between them.
#include "jsats/jovicentric_position.hpp"

#include <cmath>

#include "ephem/angle_helpers.hpp"
#include "jsats/series_tables.hpp"

namespace vantrel {

SphericalPos seriesPosition(ArgumentStore& store, int16_t satellite) {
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

SphericalPos jovicentricPosition(ArgumentStore& store, int16_t satellite, double T) {
    galileanArguments(store, T);
    return seriesPosition(store, satellite);
}

}  // namespace vantrel
