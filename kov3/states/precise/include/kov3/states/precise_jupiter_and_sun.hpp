// SPDX-License-Identifier: GPL-3.0-or-later
// Jupiter and the Sun as the precise mode places them: from the Swiss
// Ephemeris, for the observer's altitudes, windows and elongations, so that a
// precise product reads no planetary term files; and, for callers that need
// them only to a bound, from the checked fits of the library's positions.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ephem/jupiter_and_sun.hpp"
#include "reference/fitted_positions.hpp"
#include "reference/swiss_ephemeris.hpp"

namespace vantrel {

class PreciseJupiterAndSun final : public JupiterAndSunSource {
  public:
    // How far a fitted heliocentric position of the Earth or of Jupiter's
    // centre is taken to lie from the library's, km: five times the fits'
    // check limit in each coordinate (fitAcceptedKm, 17 m as a distance), 38
    // times the largest miss measured between the checks (1.3 m).
    static constexpr double fittedPositionKm = 0.05;

    // Opens the Swiss Ephemeris files under ephemerisPath with the JPL-based
    // planet file required, as the precise states do; the fits of the bounded
    // places are taken from, and kept in, the store shared with the run's
    // other precise sources when one is given. Throws ReferenceDataError
    // naming the missing files.
    explicit PreciseJupiterAndSun(const std::string& ephemerisPath,
                                  std::shared_ptr<SharedFits> sharedFits = nullptr);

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

    // Given:    jdUT, the Julian Day of UT.
    // Returned: the places of geocentric(jdUT) from the fitted positions
    //           (FittedPositions, the precise states' fits of the Earth and of
    //           Jupiter's centre), with the distance each may lie from
    //           geocentric(jdUT)'s, AU; empty where the library refuses the
    //           instant (geocentric then says why).
    // Notes:    the same steps as geocentric on positions within
    //           fittedPositionKm of the library's: the Sun within that, Jupiter
    //           within both bodies' (the light time changes by under 4e-7 s),
    //           plus Jupiter's motion (under 15 km/s) over that change and the
    //           rounding of the retarded instant, and the conversions'
    //           rounding. The bound is checked, not proved: a fit is compared
    //           with the library at the midpoints between its nodes, where an
    //           interpolation's error peaks, and a span that misses there by
    //           more than fitAcceptedKm takes the library's own positions.
    //           Near 2024 the bounds are 3.3e-10 AU (the Sun) and 6.7e-10 AU
    //           (Jupiter). Used from one thread, as the library is.
    std::optional<BoundedJupiterAndSun> boundedGeocentric(double jdUT) const override;

  private:
    SwissEphemeris ephemeris_;
    FittedPositions fitted_;
};

}  // namespace vantrel
