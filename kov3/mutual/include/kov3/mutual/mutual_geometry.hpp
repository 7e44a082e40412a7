// SPDX-License-Identifier: GPL-3.0-or-later
// The geometry of mutual occultations and eclipses of the Galilean satellites
// at one instant, from the Swiss Ephemeris positions.
#pragma once

#include <array>
#include <vector>

#include "ephem/shared_types.hpp"
#include "kov3/mutual/disk_brightness.hpp"
#include "kov3/mutual/mutual_positions.hpp"

namespace vantrel {

// A body as the light that reaches a viewer left it: heliocentric position (km, ICRS
// equator) at the instant jdTT (dynamical time).
struct RetardedBody {
    Vector3 position;
    double jdTT;
};

// What one instant of observation at the Earth's centre needs: the Earth at the instant
// and each satellite at its own light-time instant. Only the satellites asked for are
// filled.
struct MutualInstant {
    double jdUT = 0;
    double jdTT = 0;
    Vector3 earth{};
    std::array<RetardedBody, 4> satellites{};
    std::array<bool, 4> filled{};
};

// Which satellites an instant holds: bit n - 1 for satellite n.
using SatelliteMask = unsigned;
inline constexpr SatelliteMask allSatellites = 0xFu;
inline constexpr SatelliteMask satelliteBit(int satellite) { return 1u << (satellite - 1); }

// Two disks at one instant, in km.
//   distanceKm: occultation: the apparent separation of the centres, scaled to the nearer
//               satellite's distance; eclipse: the distance of j's centre from the shadow
//               axis, in the plane through j perpendicular to it.
//   coverKm:    occultation: the nearer satellite's radius on that scale; eclipse: the radius
//               of the umbra (or of the antumbra, antumbra true) in that plane.
//   targetKm:   the covered satellite's radius on the same scale.
//   penumbraKm: eclipse: the penumbra's radius in that plane; occultation: coverKm.
//   nearer:     occultation: the satellite nearer the Earth (the occulting one).
// An eclipse with j on the Sun's side of i has no cone: distanceKm is then the distance of
// the centres, which keeps the clearances continuous in time.
struct DiskPair {
    double distanceKm;
    double coverKm;
    double targetKm;
    double penumbraKm;
    bool antumbra;
    int nearer;
};

// Outer clearance: positive while the disks (for an eclipse, j and the penumbra) are apart.
inline double outerClearance(const DiskPair& p) {
    return p.distanceKm - (p.penumbraKm + p.targetKm);
}
// Clearance of the covering disk (the nearer satellite, the umbra or antumbra) from j.
inline double coverClearance(const DiskPair& p) { return p.distanceKm - (p.coverKm + p.targetKm); }
// Negative while one disk lies wholly inside the other (total or annular phase).
inline double innerClearance(const DiskPair& p) {
    const double d = p.coverKm - p.targetKm;
    return p.distanceKm - (d < 0 ? -d : d);
}

// The geometry on the positions of one source (one per thread: the Debian Swiss Ephemeris
// keeps its state per thread).
class MutualGeometry {
  public:
    explicit MutualGeometry(const MutualPositions& positions) : positions_(positions) {}

    // Given a JD of UT and the satellites wanted. Returned: the Earth at JD(TT) = JD(UT) +
    // Delta T (the source's) and each wanted satellite at
    // its light-time instant from the Earth's centre (two iterations: 30 microseconds of
    // time). Throws ReferenceDataError.
    MutualInstant at(double jdUT, SatelliteMask wanted = allSatellites) const;

    // Given an instant that at() made and the satellites wanted. Fills those of them that
    // it does not hold yet, bit for bit as at() gives them. Throws ReferenceDataError.
    void fill(MutualInstant& instant, SatelliteMask wanted) const;

    // The same for many instants, all four satellites, bit for bit as at() gives them.
    // Notes: the library keeps one moon file open at a time and reopens it whenever another
    // moon is asked for; this takes the satellites one after the other over all the instants.
    std::vector<MutualInstant> series(const std::vector<double>& jdUT) const;

    // The eclipse geometry of one pair at each instant of a series, one shadow caster for
    // all of them (the reason as for series()).
    std::vector<DiskPair> eclipses(const std::vector<MutualInstant>& instants, int i, int j) const;

    // Given an instant holding satellites a and b. Returned: their apparent disks seen from
    // the Earth's centre (mean radii; aberration, the same for both, left out).
    DiskPair occultation(const MutualInstant& instant, int a, int b) const;

    // Given an instant holding satellites i and j. Returned: j against the umbral and
    // penumbral cones of i cast by the finite Sun: j at its light-time instant from the
    // Earth, i when the sunlight reaching j passed it (one iteration: 1 ms of time), the
    // Sun at the heliocentric origin (its motion about the barycentre during the light
    // time, 30 km, moves the shadow at j by well under a km). Throws ReferenceDataError.
    DiskPair eclipse(const MutualInstant& instant, int i, int j) const;

    // Given an instant holding satellites i and j and the model of j's disk. Returned: the
    // fraction of j's light (its disk seen from the Sun, each cell weighted by the model's
    // brightness) that i's umbra and penumbra take away: the eclipsed part of the Sun
    // integrated over 1800 equal-area cells of j's disk (0.1% of j's light).
    double eclipsedLight(const MutualInstant& instant, int i, int j,
                         DiskModel disk = DiskModel::Uniform) const;

    // Satellite i's position when the sunlight reaching j at its instant passed it.
    RetardedBody shadowCaster(const MutualInstant& instant, int i, int j) const;

    // Jupiter's centre as seen from the Earth at the instant (light time from the Earth).
    RetardedBody jupiterSeen(const MutualInstant& instant) const;

    const MutualPositions& positions() const { return positions_; }

  private:
    const MutualPositions& positions_;
    // The satellite whose position was asked for last (0: none): the next instant starts
    // with it, as the library reopens a moon file whenever another moon is asked for. The
    // order changes none of the positions.
    mutable int lastSatellite_ = 0;
};

// Area common to two circles of radii r1 and r2 whose centres are d apart (any one unit).
double circleOverlapArea(double r1, double r2, double d);

}  // namespace vantrel
