// Delta T (dynamical time minus UT).
#pragma once

namespace vantrel {

// Delta T in seconds for T in Julian centuries from J2000, rounded to single
// precision. The year y = 100T + 2000 is rounded to single precision and every
// branch is chosen on it: a table of two-year steps from 1620 to 1992, its last
// interval extended to 2000.0 inclusive; polynomials in T before 948, from 948
// to 1620 and after 2000 (so Delta T jumps by about 40 s just after 2000.0).
float deltaT(double T);

}  // namespace vantrel
