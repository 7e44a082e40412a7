// Satellite coordinates in the ecliptic of date and in Jupiter's apparent frame.
#pragma once

#include <cstdint>

#include "ephem/shared_types.hpp"
#include "argument_store.hpp"

namespace vantrel {

// Rectangular coordinates of satellite 1 to 4 (Jupiter equatorial radii) or
// of the pole satellite 5 (unit vector along Jupiter's north pole), referred
// to the mean ecliptic and equinox of date, origin at Jupiter's centre.
// Satellites 1 to 4 call galileanArguments(store, T) and leave Sigma_i in the
// store. Satellite 5 reads psi without computing it: call galileanArguments
// for T (or satelliteRect for a satellite 1 to 4 at T) first.
void satelliteRect(ArgumentStore& store, int16_t satellite, double T, Vector3& rect);

// The satellite in Jupiter's apparent frame seen from the viewer whose view of
// Jupiter is `jupiter` (lon, lat in radians, radius in AU): X west, Y toward
// the projected pole (times 1.071374 when oblate is nonzero), Z away from the
// viewer, in Jupiter equatorial radii. For satellite 5, pole and oblate are
// ignored. `result` may be `rect`, and for satellite 5 also `pole`.
void satelliteApparent(int16_t satellite, const Vector3& rect, const SphericalPos& jupiter,
                       const Vector3& pole, int16_t oblate, Vector3& result);

}  // namespace vantrel
