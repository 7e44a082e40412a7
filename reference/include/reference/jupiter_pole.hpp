// The direction of Jupiter's north rotation pole.
#pragma once

#include "ephem/shared_types.hpp"

namespace vantrel {

// Unit vector of Jupiter's north pole on the ICRS equator at a JD of dynamical
// time, from the IAU rotation elements (right ascension 268.056595 deg
// - 0.006499 deg T, declination 64.495303 deg + 0.002413 deg T, T in Julian
// centuries from J2000). The periodic terms, all below 0.003 deg, are left out.
Vector3 jupiterPole(double jdTT);

}  // namespace vantrel
