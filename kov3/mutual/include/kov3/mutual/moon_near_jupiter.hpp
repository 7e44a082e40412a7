// SPDX-License-Identifier: GPL-3.0-or-later
// Where the Moon stands from Jupiter, and how much of it is lit, for an observer who plans
// a light curve.
#pragma once

#include "reference/swiss_ephemeris.hpp"

namespace vantrel {

// The Moon against Jupiter at one instant.
//   separationDeg:      the angle between their geocentric apparent directions, degrees.
//   illuminatedFraction: the lit fraction of the Moon's disk, 0 (new) to 1 (full).
struct MoonNearJupiter {
    double separationDeg;
    double illuminatedFraction;
};

// Given the Swiss Ephemeris (its directory set for this thread) and a JD of UT. Returned:
// the Moon's separation from Jupiter and its phase, from the library's swe_calc_ut and
// swe_pheno_ut on its planet files (geocentric; the site's parallax, up to a degree for
// the Moon, left out). Throws ReferenceDataError where the library fails.
MoonNearJupiter moonNearJupiter(const SwissEphemeris& ephemeris, double jdUT);

}  // namespace vantrel
