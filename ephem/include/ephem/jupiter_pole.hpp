// SPDX-License-Identifier: GPL-3.0-or-later
// Where Jupiter's north pole points on the sky.
#pragma once

#include "ephem/jupiter_and_sun.hpp"
#include "ephem/term_store.hpp"

namespace vantrel {

// Position angle of Jupiter's north pole, seen from the Earth's centre.
// Given:    the term store with the Earth (3) and Jupiter (5) loaded; jdUT, the
//           Julian Day of UT.
// Returned: the angle from the direction of celestial north through east to
//           the projection of Jupiter's north pole on the sky, radians in
//           [0, 2pi).
// Notes:    the pole of date alpha0 = 268.00 + 0.1061 T, delta0 = 64.50 -
//           0.0164 T degrees (the IAU pole carried to the equinox of date),
//           Jupiter's geocentric place of jupiterAndSunGeocentric (light time,
//           no aberration or nutation) on the mean equator of date. Meeus's
//           example 43.a (1992 December 16, P = 24.80 degrees) is met to 0.02
//           degree (ephem_sky_tests); aberration and nutation, left out, move
//           the angle by less than 0.01 degree.
// Reference: Meeus, Astronomical Algorithms, 2nd ed. (1998), ch. 43.
double jupiterNorthPositionAngle(const TermStore& store, double jdUT);
// The same from any source of Jupiter's and the Sun's places (the run's model).
double jupiterNorthPositionAngle(const JupiterAndSunSource& source, double jdUT);

}  // namespace vantrel
