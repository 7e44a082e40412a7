// SPDX-License-Identifier: GPL-3.0-or-later
// The light lost instant by instant in a mutual event, and the curve's CSV file.
#include "kov3/mutual/mutual_light_curve.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "ephem/civil_time.hpp"
#include "ephem/constants.hpp"
#include "ephem/time_units.hpp"
#include "kov3/mutual/mutual_writers.hpp"
#include "kov3/mutual/satellite_constants.hpp"

namespace vantrel {
namespace {

// Samples an event on a regular time grid and writes the samples as CSV. Each instant gets a fresh
// geometry, from which the target's lost light comes by the eclipse integral or by the overlap of
// two disks; the target's share of the pair's light then scales that loss for the pair's flux.
constexpr double daySeconds = secondsPerDay;
constexpr double gridOriginJD = j2000;
constexpr double marginSeconds = 300.0;
constexpr int occultationRings = 400;

double relativeLight(int satellite) {
    // Five magnitudes are a factor of 100 in light; only ratios of these values have a meaning.
    return std::pow(10.0, -0.4 * galilean(satellite).oppositionMagnitude);
}

// The fraction of the circle of radius r about j's centre that lies within the covering
// disk of radius cover whose centre is d from j's.
double coveredArcFraction(double r, double cover, double d) {
    if (d + r <= cover)
        return 1.0;
    // Either the circle clears the covering disk or it surrounds it without touching. With the
    // test above, this also returns for d = 0, before the division by d.
    if (r + cover <= d || cover + d <= r)
        return 0.0;
    // Law of cosines for half the covered arc: r = d = cover = 1 gives c = 0.5, an angle of 60
    // degrees and a covered fraction of 1/3.
    const double c = (r * r + d * d - cover * cover) / (2.0 * r * d);
    return std::acos(std::clamp(c, -1.0, 1.0)) / std::numbers::pi;
}

double occultedLight(const DiskPair& p, int target, DiskModel disk) {
    if (disk == DiskModel::Uniform)
        return circleOverlapArea(p.coverKm, p.targetKm, p.distanceKm) /
               (std::numbers::pi * p.targetKm * p.targetKm);
    double lost = 0;
    double whole = 0;
    for (int ring = 0; ring < occultationRings; ++ring) {
        // Rings of equal area, so that a ring counts by its brightness alone.
        const double fraction = std::sqrt((ring + 0.5) / occultationRings);
        const double brightness = diskBrightness(disk, target, fraction);
        whole += brightness;
        lost += brightness * coveredArcFraction(fraction * p.targetKm, p.coverKm, p.distanceKm);
    }
    return lost / whole;
}

}  // namespace

double targetLightLost(const MutualGeometry& geometry, const MutualEvent& event, double jdUT,
                       DiskModel disk) {
    const int i = event.occulting, j = event.target;
    const MutualInstant instant = geometry.at(jdUT, satelliteBit(i) | satelliteBit(j));
    if (event.kind == MutualKind::Eclipse)
        return geometry.eclipsedLight(instant, i, j, disk);
    return occultedLight(geometry.occultation(instant, i, j), j, disk);
}

double targetShareOfPair(const MutualEvent& event) {
    const double lightI = relativeLight(event.occulting);
    const double lightJ = relativeLight(event.target);
    // Two equally bright satellites give 0.5, so a target losing 40 % of its light dims the pair
    // by 20 %.
    return lightJ / (lightI + lightJ);
}

std::vector<LightCurvePoint> mutualLightCurve(const MutualGeometry& geometry,
                                              const MutualEvent& event, int stepSeconds,
                                              DiskModel disk) {
    const double first = (event.begin - gridOriginJD) * daySeconds - marginSeconds;
    const double last = (event.end - gridOriginJD) * daySeconds + marginSeconds;
    // Rounded outward to whole steps from the grid origin, so the margins are covered in full and
    // curves with the same step share one grid: at 10 s, a start at 1234.5 s becomes 1230 s. The
    // step must be positive.
    const auto firstStep = static_cast<long long>(std::floor(first / stepSeconds));
    const auto lastStep = static_cast<long long>(std::ceil(last / stepSeconds));
    const double share = targetShareOfPair(event);
    std::vector<LightCurvePoint> curve;
    for (long long n = firstStep; n <= lastStep; ++n) {
        // Each time comes from the integer count, so rounding does not build up along the curve.
        const double seconds = static_cast<double>(n * stepSeconds);
        const double jd = gridOriginJD + seconds / daySeconds;
        const double lost = targetLightLost(geometry, event, jd, disk);
        curve.push_back({jd, seconds - (event.maximum - gridOriginJD) * daySeconds, 1.0 - lost,
                         1.0 - lost * share});
    }
    return curve;
}

void writeLightCurveCsv(std::ostream& out, const std::vector<LightCurvePoint>& curve) {
    out << "utc,seconds_from_maximum,target_flux,pair_flux\n";
    char numbers[96];
    for (const LightCurvePoint& p : curve) {
        std::snprintf(numbers, sizeof numbers, ",%.1f,%.5f,%.5f\n", p.secondsFromMaximum,
                      p.targetFlux, p.pairFlux);
        out << isoUtcText(p.jdUT) << numbers;
    }
}

}  // namespace vantrel
