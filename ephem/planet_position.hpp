// Heliocentric and geocentric planet positions from the term store.
#pragma once

#include <cstdint>

#include "shared_types.hpp"
#include "term_store.hpp"

namespace vantrel {

// Heliocentric ecliptic position of a planet, referred to the mean equinox of date.
// Given T in Julian centuries of dynamical time from J2000 and a planet loaded in the term store.
// Returns longitude in [0, 2pi) and latitude in radians, radius in astronomical units.
// Terms are summed in store order; powers of tau are built by repeated multiplication.
SphericalPos heliocentricPosition(const TermStore& store, int16_t planet, double T);

// Geocentric position of a planet from its and the Earth's heliocentric positions,
// by a plain vector difference; lon in [0, 2pi), radius in AU.
SphericalPos geocentricPosition(const SphericalPos& planet, const SphericalPos& earth);

}  // namespace vantrel
