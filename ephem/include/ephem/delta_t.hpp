// SPDX-License-Identifier: GPL-3.0-or-later
// Delta T (dynamical time minus UT).
#pragma once

namespace vantrel {

// Delta T in seconds at an instant.
// Given:    T, Julian centuries from J2000.
// Returned: Delta T in seconds, rounded to single precision.
// Notes:    the year y = 100T + 2000 is rounded to single precision and every
//           branch is chosen on it: a table of two-year steps from 1620 to
//           1992, its last interval extended to 2000.0 inclusive; polynomials
//           in T before 948, from 948 to 1620 and after 2000 (so Delta T jumps
//           by about 40 s just after 2000.0).
//           The table's rows agree with the Swiss Ephemeris's Stephenson &
//           Morrison (1984) model within 0.007 s before 1860, 0.052 s from
//           1860 to 1990 and 0.31 s in 1992 (build/ephem/tests/ephem_swiss_tests).
//           Against observed values, after 2000 the polynomial is about a
//           minute too large in the 2020s (docs/accuracy.md).
// References: F.R. Stephenson and L.V. Morrison, "Long-term changes in the
//           rotation of the Earth: 700 B.C. to A.D. 1980", Phil. Trans. R.
//           Soc. Lond. A 313, 47 (1984), as tabulated, with the polynomials
//           for the years outside the table, in J. Meeus, Astronomical
//           Algorithms, 1st ed. (Willmann-Bell, 1991), chapter "Dynamical
//           Time and Universal Time".
float deltaT(double T);

}  // namespace vantrel
