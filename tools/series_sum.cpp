// SPDX-License-Identifier: GPL-3.0-or-later
// Direct summation of a planet's series.
#include "tools/series_sum.hpp"

#include <cmath>

#include "ephem/angle_helpers.hpp"

namespace vantrel {

// Evaluates a planet's series at one time by adding every cosine term of a power's block and
// weighting each block sum with that power of tau.
double sumCoordinate(const PlanetSeries& series, int coordinate, double tau) {
    double sum = 0.0;
    double t = 1.0;
    for (int j = 0; j < powerCount; ++j) {
        double s = 0.0;
        for (const PlanetTerm& term : series.blocks[blockNumber(coordinate, j)]) {
            s += term.amplitude * std::cos(term.frequency * tau + term.phase);
        }
        sum = s * t + sum;
        t = tau * t;
    }
    return sum;
}

SphericalPos sumPlanetSeries(const PlanetSeries& series, double T) {
    // T is in Julian centuries, the series in millennia: T = 2 gives tau = 0.2.
    const double tau = T / 10.0;
    return SphericalPos{reduceAngle(sumCoordinate(series, 1, tau)), sumCoordinate(series, 2, tau),
                        sumCoordinate(series, 3, tau)};
}

}  // namespace vantrel
