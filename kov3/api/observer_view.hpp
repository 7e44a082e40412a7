// SPDX-License-Identifier: GPL-3.0-or-later
// The caller's site and visibility limits, checked, and what the site sees.
#pragma once

#include "kov3/observe/listed_event.hpp"
#include "kov3/observe/observer_site.hpp"
#include "vantrel/events.hpp"
#include "vantrel/options.hpp"

namespace vantrel {

// The site in the observer's terms. Throws vantrel::error (input) naming the
// value at fault: a latitude outside -90 to 90 degrees, a longitude outside
// -180 to 180, a height outside -500 to 10000 m, or a value that is not finite.
observe::ObserverSite checkedSite(const Site& site);

// The limits in the observer's terms. Throws vantrel::error (input) for an
// altitude outside -90 to 90 degrees or not finite.
observe::VisibilityLimits checkedLimits(const Visibility& visibility);

ObserverView observerView(const observe::SiteView& view);

}  // namespace vantrel
