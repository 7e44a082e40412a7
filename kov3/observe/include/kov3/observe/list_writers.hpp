// SPDX-License-Identifier: GPL-3.0-or-later
// The observer's list written as aligned text, as CSV and as an iCalendar file.
// The writers take the events, in time order, and the month's facts as
// computed; they compute nothing of the sky.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "kov3/observe/listed_event.hpp"
#include "kov3/observe/local_zone.hpp"
#include "kov3/observe/month_facts.hpp"

namespace vantrel::observe {

// The CSV file's first line, without its line end.
inline constexpr const char* csvColumnLine =
    "utc,local,satellite,event,jupiter_altitude_deg,jupiter_azimuth_deg,sun_altitude_deg,visible";

// The header facts as lines of plain text: month and mode, site and zone, the
// visibility limits, the elongation, the near-Sun note and the windows (local
// time of the zone). Shared by the text list and the calendar's description.
std::vector<std::string> monthFactLines(const MonthFacts& facts, const LocalZone& zone);

// Text: the fact lines (with the Great Red Spot's transits, then the spans in
// which the spot and a shadow are on the disk together), a blank line, then
// one line per event in aligned columns (UTC, local time, satellite, code,
// Jupiter's altitude and azimuth, the Sun's altitude, visible, the sentence);
// the site columns are blank for a list without a site. Lines end in "\n".
void writeTextList(std::ostream& out, const MonthFacts& facts,
                   const std::vector<ListedEvent>& events, const LocalZone& zone);

// CSV: csvColumnLine, then one row per event: utc as 1998-03-01T19:23:45Z,
// local as 1998-03-01T20:23:45+01:00, satellite 1 to 4, the event code, the
// three angles with two decimals and visible as yes/no (those four empty
// without a site). Lines end in "\n"; no field needs quoting. With grsColumn
// a last column grs_longitude_deg: the longitude used on a Great Red Spot
// transit (satellite GRS, event Tr), one decimal, empty on the satellites' rows.
void writeCsvList(std::ostream& out, const std::vector<ListedEvent>& events, const LocalZone& zone,
                  bool grsColumn = false);

// iCalendar (RFC 5545): lines end in CRLF and are folded at 75 octets, text
// values escaped. One VEVENT per phenomenon whose beginning and end are both in
// the list (TrI-TrE, ShI-ShE, EcD-EcR, OcD-OcR of one satellite, the end being
// the next of its kind for that satellite with no new beginning between), a
// point VEVENT for every other event. Each has UID "vantrel-<DTSTART>-<satellite>-
// <code of the first event>" ("vantrel-<DTSTART>-GRS-Tr" for a Great Red Spot
// transit, always a point), unique in a month and the same on every run, and
// DTSTAMP the month's first instant, so that the file depends only on its data.
// The fact lines go into the calendar's DESCRIPTION (RFC 7986) and X-WR-CALDESC.
void writeIcsList(std::ostream& out, const MonthFacts& facts,
                  const std::vector<ListedEvent>& events, const LocalZone& zone);

}  // namespace vantrel::observe
