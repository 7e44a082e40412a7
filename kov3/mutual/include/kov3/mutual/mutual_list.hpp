// SPDX-License-Identifier: GPL-3.0-or-later
// The list of mutual events as the program writes it: a text table with a header, a CSV
// file or an iCalendar file, each event with what an observer's site sees at its maximum.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "kov3/mutual/mutual_event.hpp"
#include "kov3/observe/listed_event.hpp"
#include "kov3/observe/local_zone.hpp"

namespace vantrel {

// An event and, for a list with a site, what the site sees at its maximum: Jupiter's and
// the Sun's altitudes and whether the event can be seen (see mutualEventSeen).
struct SeenMutualEvent {
    MutualEvent event;
    std::optional<observe::SiteView> site;
};

// What the list's header says.
//   fromUT, toUT:   the span searched (JD of UT), events with their maximum in it.
//   positions:      where the positions came from, one line.
//   site:           the site's description, empty for a list without a site.
struct MutualListHeading {
    double fromUT = 0;
    double toUT = 0;
    std::string positions;
    std::optional<std::string> site;
};

// Whether an event can be seen: the Sun's and Jupiter's altitude limits hold at the
// maximum (skyAllows), and neither satellite of the pair is then behind Jupiter or in its
// shadow; one in front of the disk (transiting) can still be seen.
bool mutualEventSeen(const MutualEvent& event, bool skyAllows);

// Writes the standard columns (mutual_writers.hpp), then, for events with a site,
// jupiter_altitude_deg,sun_altitude_deg,visible (altitudes to two decimals, yes or no),
// and, given a zone other than UTC, every contact in its local time:
// begin_local,maximum_local,end_local,umbra_begin_local,umbra_end_local.
void writeMutualListCsv(std::ostream& out, const std::vector<SeenMutualEvent>& events,
                        const observe::LocalZone* zone = nullptr);

// Writes the header (span, positions, site, time zone, number of events), a blank line,
// and one line per event within 100 columns: the local date and times of the first
// contact, the maximum and the last contact, the code, the type, the light lost, "double"
// for an event with two minima, and with a site Jupiter's altitude and whether it is
// seen. Every other field is the CSV's.
void writeMutualListText(std::ostream& out, const std::vector<SeenMutualEvent>& events,
                         const MutualListHeading& heading, const observe::LocalZone& zone);

// Writes an iCalendar file (RFC 5545): one entry per event from its first to its last
// contact, the code, the type, the magnitude and "double" for two minima in its summary;
// the maximum, the light lost, the separation, the second minimum and the site's view in
// its description. stampUT (JD of UT) is every entry's DTSTAMP, so that writing the same
// span again gives the same file; the identifiers are the code and the maximum.
void writeMutualCalendar(std::ostream& out, const std::vector<SeenMutualEvent>& events,
                         double stampUT);

}  // namespace vantrel
