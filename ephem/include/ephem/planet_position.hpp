// Heliocentric and geocentric planet positions from the term store.
#pragma once

#include <cstdint>

#include "ephem/shared_types.hpp"
#include "ephem/term_store.hpp"

namespace vantrel {

// Heliocentric ecliptic position of a planet, referred to the mean equinox of date.
// Given T in Julian centuries of dynamical time from J2000 and a planet (1 to 8)
// loaded in the term store since its last reset.
// Returns longitude in [0, 2pi) and latitude in radians, radius in astronomical units.
// Each block is summed in slot order as amplitude * cos(frequency * tau + phase),
// tau = T / 10; powers of tau are built by repeated multiplication and the six
// block sums added from power 0 up. Slots outside 1 to capacity (blocks of terms
// dropped from a full store) contribute nothing. With no terms loaded every
// coordinate is 0. Throws std::out_of_range for a planet outside 0 to 8.
SphericalPos heliocentricPosition(const TermStore& store, int16_t planet, double T);

// Geocentric position of a planet from its and the Earth's heliocentric positions,
// by a plain vector difference (no light time, aberration or nutation).
// Returns lon in [0, 2pi) (a negative lon gets 2pi added, so -pi becomes pi),
// lat in radians and radius, the distance from the Earth, in AU.
SphericalPos geocentricPosition(const SphericalPos& planet, const SphericalPos& earth);

}  // namespace vantrel
