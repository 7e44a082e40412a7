// SPDX-License-Identifier: GPL-3.0-or-later
// Jupiter and the Sun as seen from the Earth's centre and from an observer's
// site, from the planetary term store.
#pragma once

#include <optional>

#include "ephem/observer_site.hpp"
#include "ephem/shared_types.hpp"
#include "ephem/sky_coordinates.hpp"
#include "ephem/term_store.hpp"

namespace vantrel {

// Geocentric ecliptic positions of date of Jupiter and the Sun at one instant.
struct JupiterAndSun {
    double T;              // Julian centuries of dynamical time from J2000
    SphericalPos jupiter;  // lon [0, 2pi), lat in radians, distance in AU
    SphericalPos sun;      // the same
};

// Light time for one astronomical unit, in days (Meeus, ch. 33).
inline constexpr double lightDaysPerAU = 0.0057755183;

// Jupiter and the Sun from the Earth's centre.
// Given:    the term store with the Earth (3) and Jupiter (5) loaded; jdUT, the
//           Julian Day of UT.
// Returned: their geocentric ecliptic positions of date and the instant's T.
// Notes:    dynamical time is UT plus deltaT; the Sun is the Earth's heliocentric
//           position reversed; Jupiter's heliocentric position is taken one light
//           time (0.0057755183 day per AU of geocentric distance) earlier, the
//           Earth's at the instant. No aberration (up to 20.5") or nutation (up
//           to 17"). Throws std::out_of_range as heliocentricPosition does.
// Reference: Meeus, Astronomical Algorithms, 2nd ed. (1998), ch. 25 and 33.
JupiterAndSun jupiterAndSunGeocentric(const TermStore& store, double jdUT);

// Julian centuries of dynamical time from J2000 of a UT instant, as
// jupiterAndSunGeocentric takes it: UT plus deltaT.
double dynamicalCenturiesOfUT(double jdUT);

// Geocentric places together with how far each body's position may lie from
// the one its source's geocentric() gives for the same instant, in AU (the
// distance between the two points, the T the same).
struct BoundedJupiterAndSun {
    JupiterAndSun places;
    double jupiterBound;
    double sunBound;
};

// Where a run takes Jupiter's and the Sun's geocentric places from: the term
// store, or another ephemeris of the same model as the run's satellites.
class JupiterAndSunSource {
  public:
    virtual ~JupiterAndSunSource() = default;
    // Given jdUT, the Julian Day of UT. Returned: the geocentric ecliptic
    // positions of date (mean equinox, Jupiter retarded by its light time)
    // and T, Julian centuries of dynamical time of the instant.
    virtual JupiterAndSun geocentric(double jdUT) const = 0;
    // Cheaper places of jdUT with their bound from geocentric(jdUT)'s, for
    // callers that need the places only to a bound; empty where the source
    // offers none (then geocentric is the way).
    virtual std::optional<BoundedJupiterAndSun> boundedGeocentric(double jdUT) const;
};

// The places from a term store with the Earth and Jupiter loaded
// (jupiterAndSunGeocentric); the store must outlive the source.
class TermStoreJupiterAndSun final : public JupiterAndSunSource {
  public:
    explicit TermStoreJupiterAndSun(const TermStore& store) : store_(store) {}
    JupiterAndSun geocentric(double jdUT) const override {
        return jupiterAndSunGeocentric(store_, jdUT);
    }

  private:
    const TermStore& store_;
};

// Angle between two directions given as spherical positions, in radians [0, pi].
// Notes:    from the vectors' cross and dot products, so it keeps its precision
//           near 0 and pi.
double angularSeparation(const SphericalPos& a, const SphericalPos& b);

// Jupiter and the Sun in an observer's sky.
struct SkyAtSite {
    HorizontalPos jupiter;
    HorizontalPos sun;
    double elongation;  // Jupiter's geocentric angle from the Sun, radians
};

// Topocentric azimuth and altitude of Jupiter and the Sun at a site.
// Given:    the term store as for jupiterAndSunGeocentric; the geodetic site;
//           jdUT, the Julian Day of UT.
// Returned: each body's azimuth from north through east and its altitude above
//           the astronomical horizon (no refraction), radians; the elongation.
// Notes:    geocentric ecliptic of date to equatorial with the mean obliquity,
//           the hour angle from the Greenwich mean sidereal time and the east
//           longitude, parallax on the WGS84 ellipsoid, then the horizon of the
//           geodetic latitude. Against the Swiss Ephemeris (swe_calc_ut
//           topocentric, swe_azalt true altitude) at seven sites and instants
//           from 1950 to 2029 the largest difference is 0.007 degrees
//           (ephem_sky_tests, JupiterAndSunAtSite.AgreesWithSwissEphemeris).
// Reference: Meeus, Astronomical Algorithms, 2nd ed. (1998), ch. 12, 13, 22, 40.
SkyAtSite jupiterAndSunAtSite(const TermStore& store, const GeodeticSite& site, double jdUT);

// The same from geocentric places of any source.
// Given:    the places and T of jdUT (JupiterAndSunSource::geocentric); the
//           geodetic site; jdUT.
// Returned: as above; the steps after the geocentric places are the same.
SkyAtSite jupiterAndSunAtSite(const JupiterAndSun& bodies, const GeodeticSite& site, double jdUT);

}  // namespace vantrel
