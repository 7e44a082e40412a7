// SPDX-License-Identifier: GPL-3.0-or-later
// The site's view from bounded places of Jupiter and the Sun, how far each of
// its angles may lie from the view of the places summed in full, and the view
// the lists show, taken from the bounded places wherever the bound proves it
// prints the same.
#pragma once

#include <optional>

#include "ephem/jupiter_and_sun.hpp"
#include "kov3/observe/listed_event.hpp"
#include "kov3/observe/local_zone.hpp"
#include "kov3/observe/observer_site.hpp"

namespace vantrel::observe {

// The most each angle of a view may differ from the full sums' view, degrees.
struct ViewBounds {
    double jupiterAltitudeDeg;
    double jupiterAzimuthDeg;
    double sunAltitudeDeg;
};

struct BoundedSiteView {
    SiteView view;
    ViewBounds bounds;
    double sunAzimuthDeg;  // from north through east, within the Sun's turn over cos h
};

// The site's view from bounded places.
// Given:    bounded places of jdUT (JupiterAndSunSource::boundedGeocentric);
//           the site; jdUT; the limits.
// Returned: the view from the places (siteView of jupiterAndSunAtSite) and the
//           bounds of its angles' differences from the view of the source's
//           geocentric(jdUT); empty where either body is within 10 degrees of
//           the zenith or the nadir (the azimuth and the altitude's rounding
//           grow there without limit).
// Notes:    a body's topocentric place is its geocentric position less the
//           site's (under 5e-5 AU from the Earth's centre), so a position
//           bound e at distance D turns its direction by at most
//           2 e / (D - e - 5e-5) radians; the altitude changes by at most that
//           angle and the azimuth by at most the angle over cos(|h| + angle).
//           Both computations' own rounding adds viewRoundingRad (over cos h
//           for the azimuth).
std::optional<BoundedSiteView> boundedSiteView(const BoundedJupiterAndSun& bodies,
                                               const ObserverSite& site, double jdUT,
                                               const VisibilityLimits& limits);

// Jupiter's elongation from the Sun from bounded places, and the most it may
// differ from the one of the source's geocentric places, in degrees.
struct BoundedElongation {
    double valueDeg;
    double boundDeg;
};

// The elongation from bounded places (angularSeparation of the two bodies).
// Notes:    each geocentric direction turns by at most 2 e / (D - e) radians
//           for a position bound e at distance D; the two turns and both
//           computations' rounding (viewRoundingRad) make the bound. Empty
//           where a bound reaches the Earth.
std::optional<BoundedElongation> boundedElongation(const BoundedJupiterAndSun& bodies);

// The rounding of the steps from the geocentric places to a view, in radians:
// some hundred roundings of angles under 2 pi (3e-14 rad) in each of the two
// computations compared, grown at most sixfold by 1/cos h within 80 degrees
// of altitude: under 1e-12 rad; taken as 1e-11.
inline constexpr double viewRoundingRad = 1e-11;

// Whether every value within boundDeg of valueDeg prints as valueDeg does
// with one and with two decimals: none of them crosses a rounding edge of
// either (the odd multiples of 0.005 and of 0.05) or zero (the sign's edge),
// all of them multiples of 0.005.
bool printsAlike(double valueDeg, double boundDeg);

// The site's view at a UT instant as the lists show it.
// Given:    the run's source of the places; the site; ut; the limits.
// Returned: the view from the source's bounded places where their bounds
//           prove each angle prints as siteViewAt's to one and to two decimals
//           and the visibility is siteViewAt's; siteViewAt's own otherwise
//           (and for a source without bounded places). The angles lie within
//           1e-7 degrees of siteViewAt's.
SiteView shownSiteViewAt(const JupiterAndSunSource& bodies, const ObserverSite& site, UtSeconds ut,
                         const VisibilityLimits& limits);

}  // namespace vantrel::observe
