// SPDX-License-Identifier: GPL-3.0-or-later
// Heliocentric and geocentric planet positions from the term store.
#pragma once

#include <cstdint>
#include <span>

#include "ephem/shared_types.hpp"
#include "ephem/term_store.hpp"

namespace vantrel {

// Heliocentric ecliptic position of a planet, referred to the mean equinox of date.
// Given:    T, Julian centuries of dynamical time from J2000; a planet (1 to 8)
//           loaded in the term store since its last reset.
// Returned: longitude in [0, 2pi) and latitude in radians, radius in
//           astronomical units.
// Notes:    each block is summed in slot order as
//           amplitude * cos(frequency * tau + phase), tau = T / 10; powers of
//           tau are built by repeated multiplication and the six block sums
//           added from power 0 up. Slots outside 1 to capacity (blocks of
//           terms dropped from a full store) contribute nothing. With no terms
//           loaded every coordinate is 0. Throws std::out_of_range for a
//           planet outside 0 to 8.
//           Accuracy of the shipped terms against the full series, 1800-2200:
//           the Earth 0.39" in longitude, 0.33" in latitude, 5.2e-6 AU;
//           Jupiter 0.40", 0.34", 8.0e-6 AU; every planet within 0.40", 0.39"
//           and 8.0e-6 AU (build/tools/term_accuracy ../shared/vsop87d data).
// Reference: P. Bretagnon and G. Francou, "Planetary theories in rectangular
//           and spherical variables: VSOP87 solutions", A&A 202, 309 (1988);
//           the series of its version D (heliocentric spherical, ecliptic and
//           equinox of date).
SphericalPos heliocentricPosition(const TermStore& store, int16_t planet, double T);

// The same sums with the longitude as summed, not reduced to [0, 2pi):
// heliocentricPosition's longitude is reduceAngle of this one.
SphericalPos heliocentricSums(const TermStore& store, int16_t planet, double T);

// The terms a block's sum runs over, in slot order: its slots that lie in 1 to
// capacity (none for a block wholly outside the store).
std::span<const PlanetTerm> blockTerms(const TermStore& store, const TermBlock& block);

// Geocentric position of a planet from its and the Earth's heliocentric positions.
// Given:    both heliocentric positions, as heliocentricPosition returns them.
// Returned: lon in [0, 2pi) (a negative lon gets 2pi added, so -pi becomes
//           pi), lat in radians and radius, the distance from the Earth, in AU.
// Notes:    a plain vector difference: no light time, aberration or nutation.
//           Jupiter from the shipped terms, against the full series over
//           1800-2200: 0.39" in longitude, 0.39" in latitude, 7.9e-6 AU
//           (build/tools/term_accuracy ../shared/vsop87d data).
SphericalPos geocentricPosition(const SphericalPos& planet, const SphericalPos& earth);

}  // namespace vantrel
