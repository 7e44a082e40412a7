// SPDX-License-Identifier: GPL-3.0-or-later
// Apparent disks, shadow cones and eclipsed light of the Galilean satellites.
#include "kov3/mutual/mutual_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ephem/constants.hpp"
#include "ephem/galilean_satellites.hpp"
#include "ephem/time_units.hpp"
#include "kov3/mutual/satellite_constants.hpp"
#include "reference/light_time.hpp"
#include "reference/vector_math.hpp"

namespace vantrel {
namespace {

// The cells of the eclipsed-light integral: rings of equal area times sectors.
constexpr int lightRings = 30;
constexpr int lightSectors = 60;

// The order must follow the satellite numbers, as bodyOf takes entry satellite - 1.
constexpr std::array<ReferenceBody, galileanCount> satelliteBodies{
    ReferenceBody::Io, ReferenceBody::Europa, ReferenceBody::Ganymede, ReferenceBody::Callisto};

ReferenceBody bodyOf(int satellite) {
    galilean(satellite);  // checks the number
    return satelliteBodies[static_cast<std::size_t>(satellite - 1)];
}

std::size_t slot(int satellite) { return static_cast<std::size_t>(satellite - 1); }

RetardedBody seenFrom(const MutualPositions& positions, ReferenceBody body, const Vector3& viewer,
                      double jdTT) {
    const RetardedPosition r =
        retardedPosition([&](double at) { return positions.heliocentric(body, at); }, viewer, jdTT);
    return {r.position, r.jdTT};
}

// The arctangent keeps its precision for tiny angles, where the arccosine of a dot product loses
// it, and the vectors need not be unit ones.
double angleBetween(const Vector3& a, const Vector3& b) {
    return std::atan2(norm(cross(a, b)), dot(a, b));
}

const RetardedBody& held(const MutualInstant& instant, int satellite) {
    if (!instant.filled[slot(satellite)])
        throw std::logic_error("mutual instant does not hold satellite " +
                               std::to_string(satellite));
    return instant.satellites[slot(satellite)];
}

}  // namespace

// Time and the Earth's position are set whatever the mask; satellites left out of it can be added
// later with fill, and held throws if one is used before that.
MutualInstant MutualGeometry::at(double jdUT, SatelliteMask wanted) const {
    MutualInstant instant;
    instant.jdUT = jdUT;
    instant.jdTT = jdUT + positions_.deltaTSeconds(jdUT) / secondsPerDay;
    instant.earth = positions_.heliocentric(ReferenceBody::Earth, instant.jdTT);
    fill(instant, wanted);
    return instant;
}

void MutualGeometry::fill(MutualInstant& instant, SatelliteMask wanted) const {
    const int first = lastSatellite_ > 0 ? lastSatellite_ : 1;
    for (int n = 0; n < galileanCount; ++n) {
        // Goes round the four from the one computed last: after 3 the order is 3, 4, 1, 2. The
        // order affects the sequence of ephemeris calls, not which satellites are filled.
        const int s = (first - 1 + n) % galileanCount + 1;
        if ((wanted & satelliteBit(s)) == 0 || instant.filled[slot(s)])
            continue;
        instant.satellites[slot(s)] = seenFrom(positions_, bodyOf(s), instant.earth, instant.jdTT);
        instant.filled[slot(s)] = true;
        // Changes even though the method is const, so a geometry carries this state from one call
        // to the next.
        lastSatellite_ = s;
    }
}

std::vector<MutualInstant> MutualGeometry::series(const std::vector<double>& jdUT) const {
    std::vector<MutualInstant> instants;
    instants.reserve(jdUT.size());
    for (double t : jdUT)
        instants.push_back(at(t, 0));
    // Satellites are the outer loop, so the ephemeris is asked for one body at all the instants
    // before the next body; the mask of 0 above leaves every slot for this loop.
    for (int s = 1; s <= galileanCount; ++s) {
        for (MutualInstant& instant : instants) {
            instant.satellites[slot(s)] =
                seenFrom(positions_, bodyOf(s), instant.earth, instant.jdTT);
            instant.filled[slot(s)] = true;
        }
    }
    return instants;
}

std::vector<DiskPair> MutualGeometry::eclipses(const std::vector<MutualInstant>& instants, int i,
                                               int j) const {
    std::vector<DiskPair> pairs;
    pairs.reserve(instants.size());
    for (const MutualInstant& instant : instants)
        pairs.push_back(eclipse(instant, i, j));
    return pairs;
}

DiskPair MutualGeometry::occultation(const MutualInstant& instant, int a, int b) const {
    const Vector3 toA = held(instant, a).position - instant.earth;
    const Vector3 toB = held(instant, b).position - instant.earth;
    const double distA = norm(toA);
    const double distB = norm(toB);
    const bool aNearer = distA < distB;
    // Angles times the nearer distance give km in the nearer satellite's plane. A satellite 0.1 %
    // farther away has its radius reduced by about 0.1 % there, so separation and radii can be
    // compared.
    const double scale = std::min(distA, distB);
    const double radiusA = std::asin(galilean(a).radiusKm / distA) * scale;
    const double radiusB = std::asin(galilean(b).radiusKm / distB) * scale;
    const double cover = aNearer ? radiusA : radiusB;
    // Whichever satellite is nearer is the covering one, whatever the order of a and b. Its radius
    // is given twice because a solid disk, unlike a shadow, has the same inner and outer edge.
    return {angleBetween(toA, toB) * scale,
            cover,
            aNearer ? radiusB : radiusA,
            cover,
            false,
            aNearer ? a : b};
}

RetardedBody MutualGeometry::shadowCaster(const MutualInstant& instant, int i, int j) const {
    const RetardedBody& target = held(instant, j);
    const Vector3 guess = held(instant, i).position;
    // The sunlight reaching j passed i earlier by the travel time between them: about 2 s for
    // 600,000 km. The distance uses i as seen from the Earth, in a single step without iteration.
    const double jdTT =
        target.jdTT - norm(target.position - guess) / speedOfLightKmPerS / secondsPerDay;
    lastSatellite_ = i;
    return {positions_.heliocentric(bodyOf(i), jdTT), jdTT};
}

DiskPair MutualGeometry::eclipse(const MutualInstant& instant, int i, int j) const {
    const Vector3 target = held(instant, j).position;
    const Vector3 caster = shadowCaster(instant, i, j).position;
    const double radiusI = galilean(i).radiusKm;
    // Positions are heliocentric, so the Sun is at the origin and the caster's own vector is the
    // shadow axis.
    const double sunDistance = norm(caster);
    const Vector3 axis = (1.0 / sunDistance) * caster;
    // Half-angles of the cones tangent to the Sun and to i: umbra (converging), penumbra.
    const double sinUmbra = (sunRadiusKm - radiusI) / sunDistance;
    const double sinPenumbra = (sunRadiusKm + radiusI) / sunDistance;
    const double cosUmbra = std::sqrt(1.0 - sinUmbra * sinUmbra);
    const double cosPenumbra = std::sqrt(1.0 - sinPenumbra * sinPenumbra);
    const Vector3 relative = target - caster;
    const double along = dot(relative, axis);
    const double beyond = std::max(along, 0.0);
    // Radii in the plane through j across the axis. For a 1500 km caster and cones narrowing and
    // widening by 0.001 per km, 1,000,000 km behind it the umbra is 500 km and the penumbra 2500
    // km; at 2,000,000 km the umbra comes out as -500, past the cone's tip, and is returned as 500
    // with the flag set.
    const double umbra = radiusI / cosUmbra - beyond * sinUmbra / cosUmbra;
    const double penumbra = radiusI / cosPenumbra + beyond * sinPenumbra / cosPenumbra;
    // With j on the sunward side of i there is no shadow axis to measure from, so the full
    // distance between centres is used.
    const double distance = along > 0 ? norm(relative - along * axis) : norm(relative);
    return {distance, std::abs(umbra), galilean(j).radiusKm, penumbra, umbra < 0, i};
}

double MutualGeometry::eclipsedLight(const MutualInstant& instant, int i, int j,
                                     DiskModel disk) const {
    const Vector3 target = held(instant, j).position;
    const Vector3 caster = shadowCaster(instant, i, j).position;
    const double radiusI = galilean(i).radiusKm;
    const double radiusJ = galilean(j).radiusKm;
    // The integrated disk is flat, passes through j's centre and faces the Sun, not the Earth.
    const Vector3 w = unit(target);
    // The helper must not be nearly parallel to w, or the cross product would vanish and e1 would
    // have no direction.
    const Vector3 helper = std::abs(w.x) < 0.9 ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    const Vector3 e1 = unit(cross(w, helper));
    const Vector3 e2 = cross(w, e1);
    double lost = 0;
    double whole = 0;
    for (int ring = 0; ring < lightRings; ++ring) {
        // The square root gives cells of equal area, so brightness is their only weight: the first
        // ring lies at 0.129 of the radius, the last at 0.992.
        const double fraction = std::sqrt((ring + 0.5) / lightRings);
        const double r = radiusJ * fraction;
        const double brightness = diskBrightness(disk, j, fraction);
        whole += brightness * lightSectors;
        for (int sector = 0; sector < lightSectors; ++sector) {
            const double phi = 2.0 * std::numbers::pi * (sector + 0.5) / lightSectors;
            const Vector3 p = target + (r * std::cos(phi)) * e1 + (r * std::sin(phi)) * e2;
            const Vector3 toSun = -1.0 * p;
            const Vector3 toCaster = caster - p;
            const double sun = std::asin(sunRadiusKm / norm(toSun));
            const double cover = std::asin(radiusI / norm(toCaster));
            const double apart = angleBetween(toSun, toCaster);
            // The share of the Sun's disk that i hides from this cell, with angular radii treated
            // as lengths in a plane, which holds for angles this small.
            lost +=
                brightness * circleOverlapArea(sun, cover, apart) / (std::numbers::pi * sun * sun);
        }
    }
    return lost / whole;
}

RetardedBody MutualGeometry::jupiterSeen(const MutualInstant& instant) const {
    return seenFrom(positions_, ReferenceBody::Jupiter, instant.earth, instant.jdTT);
}

double circleOverlapArea(double r1, double r2, double d) {
    if (d >= r1 + r2)
        return 0.0;
    const double small = std::min(r1, r2);
    // One circle lies inside the other. This also catches equal circles with d = 0, which would
    // divide by zero below.
    if (d <= std::abs(r1 - r2))
        return std::numbers::pi * small * small;
    const double c1 = std::clamp((d * d + r1 * r1 - r2 * r2) / (2.0 * d * r1), -1.0, 1.0);
    const double c2 = std::clamp((d * d + r2 * r2 - r1 * r1) / (2.0 * d * r2), -1.0, 1.0);
    const double k = (-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2);
    // Two sectors less the kite between centres and crossing points. For r1 = r2 = d = 1, both
    // cosines are 0.5 and k = 3, giving 2.094 - 0.866 = 1.228.
    return r1 * r1 * std::acos(c1) + r2 * r2 * std::acos(c2) - 0.5 * std::sqrt(std::max(k, 0.0));
}

}  // namespace vantrel
