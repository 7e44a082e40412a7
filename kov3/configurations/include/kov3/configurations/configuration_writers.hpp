// SPDX-License-Identifier: GPL-3.0-or-later
// The list of the configurations: what a site sees of each, and the text,
// CSV and iCalendar forms.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ephem/jupiter_and_sun.hpp"
#include "kov3/configurations/configuration_finder.hpp"
#include "kov3/observe/listed_event.hpp"
#include "kov3/observe/local_zone.hpp"
#include "kov3/observe/observer_site.hpp"

namespace vantrel {

// The CSV column line without the site's columns, and the site's columns.
inline constexpr std::string_view configurationCsvColumns =
    "begin_utc,end_utc,duration_s,configuration,satellites";
inline constexpr std::string_view configurationSiteColumns =
    "jupiter_altitude_deg,sun_altitude_deg,visible";

// A configuration with what the site sees of it: visible when it can be seen
// at one of the instants sampled (its begin, every 5 minutes and its last
// second), the altitudes at the middle one of the visible samples, or of all
// samples when none is visible.
struct SeenConfiguration {
    Configuration configuration;
    std::optional<observe::SiteView> site;
};

// Given the source of Jupiter's and the Sun's places (the run's model), the
// site and the limits. Returns the site's view of the configuration.
observe::SiteView configurationSight(const JupiterAndSunSource& bodies,
                                     const observe::ObserverSite& site,
                                     const Configuration& configuration,
                                     const observe::VisibilityLimits& limits);

// "Io Europa": the satellites' names in order, separated by spaces.
std::string satelliteNames(const Configuration& configuration);

// What the list's header says of the search.
struct ConfigurationListHeader {
    UtInstant from;
    UtInstant to;
    std::string contacts;  // "centre", "outer" or "inner"
    std::string mode;      // "default" or "precise"
    std::optional<observe::ObserverSite> site;
};

// A header of the span, the contacts, the mode and the site, then one aligned
// line per configuration: begin and end in UT, the duration, the kind, the
// satellites and, with a site, whether it can be seen; with a zone other
// than UTC, the begin in local time.
void writeConfigurationText(std::ostream& out, const ConfigurationListHeader& header,
                            const std::vector<SeenConfiguration>& list,
                            const observe::LocalZone& zone);

// The column line and one line per configuration; the site's columns with a
// site, left empty without one.
void writeConfigurationCsv(std::ostream& out, const std::vector<SeenConfiguration>& list,
                           bool withSite);

// A calendar with one entry per configuration, its identifier made of the
// kind and the begin so that importing the span again updates it.
void writeConfigurationIcs(std::ostream& out, const ConfigurationListHeader& header,
                           const std::vector<SeenConfiguration>& list);

}  // namespace vantrel
