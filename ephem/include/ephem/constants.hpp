// SPDX-License-Identifier: GPL-3.0-or-later
// Astronomical and time constants, each defined once with its unit and source.
// The whole-number units of civil time (seconds per minute, hour and day,
// minutes per day) are in time_units.hpp.
#pragma once

#include <cstdint>

namespace vantrel {

// Days in a Julian century and a Julian millennium: the units of T and of the
// planetary series' tau = T / 10. Reference: IAU 1976 System of Astronomical
// Constants (the Julian century of 36525 days).
inline constexpr double daysPerJulianCentury = 36525.0;
inline constexpr double daysPerJulianMillennium = 10.0 * daysPerJulianCentury;

// Seconds in a Julian century: 36525 days of 86400 s, exact in a double.
inline constexpr double secondsPerJulianCentury = 3155760000.0;

// Julian Day of the epoch J2000.0, 2000 January 1, 12h TT. Reference: IAU 1976
// System of Astronomical Constants; Explanatory Supplement to the Astronomical
// Almanac (1992), section 2.26.
inline constexpr double j2000 = 2451545.0;

// Julian Day of the Unix epoch, 1970 January 1, 0h UTC (the origin of POSIX
// time, which counts 86400 seconds to every day).
inline constexpr double unixEpochJulianDay = 2440587.5;

// The astronomical unit in kilometres, exact by definition. Reference: IAU 2012
// General Assembly, Resolution B2.
inline constexpr double kmPerAu = 149597870.7;

// The speed of light in vacuum in km/s, exact by the definition of the metre
// (17th CGPM, 1983).
inline constexpr double speedOfLightKmPerS = 299792.458;

// Arcseconds in one radian, 180 x 3600 / pi (ERFA's DR2AS).
inline constexpr double arcsecondsPerRadian = 206264.80624709636;

// The planets' numbers in the term files and the term store, in the order of
// the planetary series: Mercury 1 to Neptune 8.
inline constexpr int16_t mercuryPlanet = 1;
inline constexpr int16_t venusPlanet = 2;
inline constexpr int16_t earthPlanet = 3;
inline constexpr int16_t marsPlanet = 4;
inline constexpr int16_t jupiterPlanet = 5;
inline constexpr int16_t saturnPlanet = 6;
inline constexpr int16_t uranusPlanet = 7;
inline constexpr int16_t neptunePlanet = 8;

}  // namespace vantrel
