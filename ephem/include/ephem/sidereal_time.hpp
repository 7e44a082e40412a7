// SPDX-License-Identifier: GPL-3.0-or-later
// Greenwich mean sidereal time.
#pragma once

namespace vantrel {

// Greenwich mean sidereal time at an instant of UT1 (UT is taken for UT1).
// Given:    jdUT, Julian Day of UT.
// Returned: the Greenwich mean sidereal angle in radians, in [0, 2pi).
// Notes:    the IAU 1982 expression written as an angle from the instant's Julian
//           Day (Meeus eq. 12.4); UT in place of UT1 moves it by up to 0.9 s of
//           time (0.004 degrees). No equation of the equinoxes (nutation), so
//           this is mean, not apparent, time: they differ by up to 1.1 s.
//           Meeus's examples 12.a and 12.b are met to 1e-4 s of time
//           (ephem_sky_tests).
// References: Aoki et al., "The new definition of Universal Time", A&A 105,
//           359 (1982); Meeus, Astronomical Algorithms, 2nd ed. (1998), ch. 12.
double greenwichMeanSiderealTime(double jdUT);

}  // namespace vantrel
