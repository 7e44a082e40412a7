// SPDX-License-Identifier: GPL-3.0-or-later
// Satellite coordinates in the ecliptic of date and in Jupiter's apparent frame.
#pragma once

#include <array>
#include <cstdint>

#include "ephem/shared_types.hpp"
#include "jsats/argument_store.hpp"

namespace vantrel {

// The theory's number for Jupiter's north pole, evaluated as a satellite.
inline constexpr int16_t poleSatellite = 5;

// Rectangular coordinates of satellite 1 to 4 (Jupiter equatorial radii) or
// of the pole satellite 5 (unit vector along Jupiter's north pole), referred
// to the mean ecliptic and equinox of date, origin at Jupiter's centre.
// Given T in Julian centuries of dynamical time from J2000.
// Satellites 1 to 4 call galileanArguments(store, T) and leave Sigma_i in the
// store. Satellite 5 reads psi without computing it: call galileanArguments
// for T (or satelliteRect for a satellite 1 to 4 at T) first.
// The equator is turned by I about x, Phi = psi + P - OmegaJ about z, iJ about
// x and OmegaJ about z; their single-precision constants are rounded through
// float, and powers of T are built by repeated multiplication.
// Throws std::invalid_argument for a satellite outside 1 to 5.
// References: I, P and the rotations from the method of higher accuracy in
//           J. Meeus, Astronomical Algorithms, 1st ed. (Willmann-Bell, 1991),
//           chapter "Positions of the Satellites of Jupiter"; OmegaJ and iJ,
//           Jupiter's orbit referred to the mean equinox of date, from the
//           table of planetary elements in its chapter "Elements of the
//           Planetary Orbits". jsats_tests pins the polynomials by a second
//           transcription of the book.
void satelliteRect(ArgumentStore& store, int16_t satellite, double T, Vector3& rect);

// The cosines and sines of satelliteRect's four turns (I, Phi, iJ, OmegaJ) at
// T with the store's psi, so that the satellites and the pole of one instant
// share them; the T and psi they were made for.
struct EquatorTurns {
    double T;
    double psi;
    std::array<double, 4> cosines;
    std::array<double, 4> sines;
};
EquatorTurns equatorTurns(const ArgumentStore& store, double T);

// satelliteRect with the turns given, bit for bit the same: they are used
// where they were made for T and for the psi the store holds once the
// satellite's arguments are computed (equatorTurns after galileanArguments
// for T), and made again otherwise.
void satelliteRect(ArgumentStore& store, int16_t satellite, double T, const EquatorTurns& turns,
                   Vector3& rect);

// The cosine and sine of the turns into the viewer's sky frame of
// satelliteApparent: by pi/2 - lon about z and by lat about x.
struct SkyTurns {
    double cosAzimuth;
    double sinAzimuth;
    double cosLatitude;
    double sinLatitude;
};
SkyTurns skyTurns(const SphericalPos& jupiter);

// The satellite in Jupiter's apparent frame seen from the viewer whose view of
// Jupiter is `jupiter` (lon, lat in radians, radius in AU): X west, Y toward
// the projected pole (times poleStretch when oblate is nonzero), Z along the
// line of sight, positive away from the viewer, in Jupiter equatorial radii. X and Y carry the K
// correction X += |Z| sqrt(1 - (X/r)^2) / K, K from satelliteK (the root taken as 0 where rounding
// makes its argument negative) and the perspective factor; Z carries neither. `pole` is the result
// of this routine for satellite 5 in the same view. For satellite 5 (the pole in the viewer's sky
// frame), pole and oblate are ignored. `result` may be `rect`, and for satellite 5 also `pole`.
// Throws std::invalid_argument for a satellite outside 1 to 5.
// Accuracy: the events timed from these coordinates (with the planets'
//           series and Delta T) against the JPL-based positions of the Swiss
//           Ephemeris, over 27 months from 1900 to 2100: 78% within 60 s, 98%
//           within 120 s; the theory drifts by minutes after about 2045
//           (docs/accuracy.md, cmake --build build --target accuracy_docs).
// Reference: the K correction, the perspective factor and the stretch
//           poleStretch from the method of higher accuracy in Meeus,
//           Astronomical Algorithms, 1st ed. (1991), chapter "Positions of the
//           Satellites of Jupiter".
void satelliteApparent(int16_t satellite, const Vector3& rect, const SphericalPos& jupiter,
                       const Vector3& pole, int16_t oblate, Vector3& result);

// The same, bit for bit, with `turns` = skyTurns(jupiter) made once for every
// satellite seen at `jupiter`.
void satelliteApparent(int16_t satellite, const Vector3& rect, const SphericalPos& jupiter,
                       const SkyTurns& turns, const Vector3& pole, int16_t oblate, Vector3& result);

}  // namespace vantrel
