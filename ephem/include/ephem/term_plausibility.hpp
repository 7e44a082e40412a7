// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the loaded terms describe the Earth and Jupiter at all: a check of
// what the series give against what is known of the two orbits, so that
// term files of the right layout but the wrong numbers (zeros from a damaged
// copy, another planet's series) are refused instead of giving a table that
// looks right and is not.
#pragma once

#include "ephem/term_store.hpp"

namespace vantrel {

// Given:    the term store with the Earth (3) and Jupiter (5) loaded from its
//           directory's planets.ndx and planets.dat.
// Returned: nothing; throws TermFileError naming planets.dat, the planet, the
//           quantity, its value and the range it must lie in.
// Notes:    the rule, and why each range holds for any honest truncation of
//           the series over the years 0 to 9999 that the analytical theory
//           accepts:
//           - the largest term of the radius vector's constant block is the
//             orbit's semi-major axis: 1.00000 AU for the Earth, 5.2026 AU
//             for Jupiter; accepted within 1%;
//           - the largest term of the longitude's block of power 1 is the
//             mean motion on the equinox of date: 6283.32 and 529.93 rad per
//             Julian millennium (one revolution in 1.0000 and 11.862 years,
//             plus the general precession, 0.244); within 1%;
//           - at eleven epochs, the years 0, 1000, ..., 9000 and 9999, the
//             distance from the Sun lies within the orbit's perihelion and
//             aphelion (Earth 0.983 to 1.017 AU, Jupiter 4.95 to 5.46 AU)
//             widened to 0.97 to 1.03 AU and 4.8 to 5.6 AU for the change of
//             the eccentricities over ten millennia and the drift of the
//             truncated polynomials far from J2000 (the shipped files give
//             0.983 to 0.999 and 4.88 to 5.52 AU at these epochs); the
//             motion in longitude over one day lies within 0.95 to 1.05
//             degrees (Earth: 0.953 at aphelion to 1.019 at perihelion) and
//             0.07 to 0.10 degrees (Jupiter: 0.0831 mean, 10% either way
//             with its eccentricity); the latitude stays under 0.01 degree
//             (the Earth keeps within arcseconds of the ecliptic of date)
//             and 1.6 degrees (Jupiter's orbit is inclined by 1.30 degrees).
//           Files that hold zeros fail the first rule; a planet's series
//           swapped for another's fail every rule.
// Reference: orbital elements from Meeus, Astronomical Algorithms, 2nd ed.
//           (1998), table 31.A; VSOP87D leading terms from Bretagnon &
//           Francou, A&A 202, 309 (1988).
void checkEarthAndJupiterTerms(const TermStore& store);

}  // namespace vantrel
