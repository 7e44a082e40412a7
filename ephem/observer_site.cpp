// SPDX-License-Identifier: GPL-3.0-or-later
// Geocentric place of a site on the WGS84 ellipsoid.
#include "ephem/observer_site.hpp"

#include <cmath>

namespace vantrel {

GeocentricSite geocentricSite(const GeodeticSite& site) {
    const double axisRatio = 1.0 - earthFlattening;  // b / a
    const double u = std::atan(axisRatio * std::tan(site.latitude));
    const double h = site.height / earthEquatorialRadius;
    return GeocentricSite{axisRatio * std::sin(u) + h * std::sin(site.latitude),
                          std::cos(u) + h * std::cos(site.latitude)};
}

}  // namespace vantrel
