// SPDX-License-Identifier: GPL-3.0-or-later
// The Great Red Spot's transits as rows of the observer's list (--grs).
#pragma once

#include <string>
#include <vector>

#include "ephem/jupiter_and_sun.hpp"
#include "kov3/app/command_line.hpp"
#include "kov3/face/central_meridians.hpp"
#include "kov3/face/grs_longitude.hpp"
#include "kov3/face/grs_transits.hpp"
#include "kov3/observe/listed_event.hpp"
#include "kov3/observe/month_facts.hpp"
#include "kov3/sweep/event_seconds.hpp"

namespace vantrel {

// The spot's longitude as the command line gives it: --grs-longitude L (fixed
// from spanStart, or drifting at --grs-drift), L@DATE (drifting at --grs-drift
// or else at the table's last twelve months), or the table of --grs-table or
// the shipped one (in dataDirectory) with --grs-drift after its last row.
// Throws face::GrsTableError naming the file and the fault.
face::GrsLongitude grsLongitudeFor(const CommandLine& line, observe::UtSeconds spanStart,
                                   const std::string& dataDirectory);

// The transits as listed events, those before to, with the site's view where
// the line has a site (and only the visible ones with --visible).
std::vector<observe::ListedEvent> grsListedEvents(const CommandLine& line,
                                                  const std::vector<face::GrsTransit>& transits,
                                                  const JupiterAndSunSource& bodies,
                                                  observe::UtSeconds to);

// The spans of [begin, end) in which the spot and a satellite's shadow are on
// the disk together, from the span's events in time order (every one, before
// --visible) and the spot's transits; within the observing windows where the
// facts have a site.
std::vector<observe::MonthFacts::SpotWithShadow> spotWithShadowSpans(
    const std::vector<observe::ListedEvent>& events, const std::vector<face::GrsTransit>& transits,
    const observe::MonthFacts& facts, observe::UtSeconds begin, observe::UtSeconds end);

// The two lists merged in time order; at the same second the satellites'
// events come first.
std::vector<observe::ListedEvent> mergedEvents(const std::vector<observe::ListedEvent>& satellites,
                                               const std::vector<observe::ListedEvent>& spot);

}  // namespace vantrel
