// SPDX-License-Identifier: GPL-3.0-or-later
#include "observer_view.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "vantrel/error.hpp"

namespace vantrel {
namespace {

// Turns the caller's site and visibility limits into the observer's types, and a site's view back
// into the caller's. checkRange refuses a value by throwing, so checkedSite and checkedLimits
// return only when each of their numbers is finite and in range. The first bad value in checking
// order is the one named.
void checkRange(const char* name, double value, double least, double most, const char* unit) {
    if (std::isfinite(value) && value >= least && value <= most) {
        return;
    }
    char text[160];
    // Latitude 91 reads "site latitude 91: expected degrees from -90 to 90"; a value equal to
    // either bound has already passed.
    std::snprintf(text, sizeof text, "%s %g: expected %s from %g to %g", name, value, unit, least,
                  most);
    throw error(error::kind_type::input, text);
}

}  // namespace

observe::ObserverSite checkedSite(const Site& site) {
    checkRange("site latitude", site.latitude_deg, -90.0, 90.0, "degrees");
    checkRange("site longitude", site.longitude_deg, -180.0, 180.0, "degrees");
    checkRange("site height", site.height_m, -500.0, 10000.0, "metres");
    return {site.latitude_deg, site.longitude_deg, site.height_m};
}

observe::VisibilityLimits checkedLimits(const Visibility& visibility) {
    checkRange("sun_below_deg", visibility.sun_below_deg, -90.0, 90.0, "an altitude in degrees");
    checkRange("jupiter_above_deg", visibility.jupiter_above_deg, -90.0, 90.0,
               "an altitude in degrees");
    return {visibility.sun_below_deg, visibility.jupiter_above_deg};
}

ObserverView observerView(const observe::SiteView& view) {
    return {view.jupiterAltitudeDeg, view.jupiterAzimuthDeg, view.sunAltitudeDeg, view.visible};
}

}  // namespace vantrel
