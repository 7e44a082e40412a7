// SPDX-License-Identifier: GPL-3.0-or-later
// What an observer's site sees of Jupiter and the Sun, from the JPL-based files that give
// the mutual events their positions.
#pragma once

#include "ephem/shared_types.hpp"
#include "ephem/sky_coordinates.hpp"
#include "kov3/observe/listed_event.hpp"
#include "kov3/observe/observer_site.hpp"
#include "reference/swiss_ephemeris.hpp"

namespace vantrel {

// Mean equatorial coordinates of date of a direction given on the ICRS (J2000) equator.
// Given:    the direction (any length), T, Julian centuries of TT from J2000.
// Returned: right ascension in [0, 2pi) and declination in radians; the vector's length.
// Notes:    IAU 1976 precession (zeta, z, theta as cubics in T); the frame bias of the
//           ICRS against the J2000 mean equator (0.02") is left out. Meeus's example 21.b
//           is met to 0.1" (mutual_events_tests).
// Reference: Lieske et al., A&A 58, 1 (1977); Meeus, Astronomical Algorithms, 2nd ed.
//           (1998), eqs. 21.2-21.4.
EquatorialPos precessedFromJ2000(const Vector3& direction, double T);

// Given the Swiss Ephemeris, a site, a JD of UT and the visibility limits. Returned:
// Jupiter's altitude and azimuth and the Sun's altitude at the site (topocentric, no
// refraction), in degrees, and whether the limits hold then.
// Notes: the Earth and Jupiter (at its light-time instant, two iterations) from the files,
// the Sun at the heliocentric origin; Delta T from the library; mean sidereal time. Throws
// ReferenceDataError where a position did not come from the files.
observe::SiteView siteViewFromFiles(const SwissEphemeris& ephemeris,
                                    const observe::ObserverSite& site, double jdUT,
                                    const observe::VisibilityLimits& limits);

}  // namespace vantrel
