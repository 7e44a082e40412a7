// SPDX-License-Identifier: GPL-3.0-or-later
// Jupiter and the Sun as the precise mode places them: from the Swiss
// Ephemeris, for the observer's altitudes, windows and elongations, so that a
// precise product reads no planetary term files.
#pragma once

#include <string>

#include "ephem/jupiter_and_sun.hpp"
#include "reference/swiss_ephemeris.hpp"

namespace vantrel {

class PreciseJupiterAndSun final : public JupiterAndSunSource {
  public:
    // Opens the Swiss Ephemeris files under ephemerisPath with the JPL-based
    // planet file required, as the precise states do. Throws
    // ReferenceDataError naming the missing files.
    explicit PreciseJupiterAndSun(const std::string& ephemerisPath);

    // Given:    jdUT, the Julian Day of UT.
    // Returned: Jupiter's centre and the Sun, geocentric, on the mean ecliptic
    //           and equinox of date; T of the instant in dynamical time.
    // Notes:    TT from the library's observed Delta T (as the precise
    //           states); Jupiter at its light-time instant (two iterations,
    //           well under a millisecond), the Sun at the instant (the same
    //           geometric places as the term store's, no aberration or
    //           nutation); ICRS to the mean equator of date by the IAU 1976
    //           precession, then the mean obliquity. Against the shipped term
    //           files' places at the same dynamical time, 1900 to 2100: 0.55"
    //           and 3.4e-6 AU at most (kov3_precise_tests,
    //           PreciseJupiterAndSun.AgreesWithTheTermFilesPlaces).
    //           Throws ReferenceDataError outside the files' years.
    JupiterAndSun geocentric(double jdUT) const override;

  private:
    SwissEphemeris ephemeris_;
};

}  // namespace vantrel
