// SPDX-License-Identifier: GPL-3.0-or-later
// The observer's list written as aligned text, as CSV and as an iCalendar file.
// The writers take the events, in time order, and the month's facts as
// computed; they compute nothing of the sky.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "kov3/observe/listed_event.hpp"
#include "kov3/observe/local_zone.hpp"
#include "kov3/observe/month_facts.hpp"
#include "kov3/observe/phenomena.hpp"

namespace vantrel::observe {

// The CSV file's first line, without its line end.
inline constexpr const char* csvColumnLine =
    "utc,local,satellite,event,jupiter_altitude_deg,jupiter_azimuth_deg,sun_altitude_deg,visible,"
    "description";

// The width of the text list's lines, in columns: a terminal's.
inline constexpr std::size_t textListWidth = 80;

// The header facts as lines of plain text within 80 columns: month and mode,
// site, zone, the visibility limits, the elongation and the near-Sun note
// (local time of the zone). Shared by the text list and the calendar's
// description.
std::vector<std::string> monthFactLines(const MonthFacts& facts, const LocalZone& zone);

// The observing windows as lines (local time of the zone), for a list with a
// site; none without.
std::vector<std::string> windowLines(const MonthFacts& facts, const LocalZone& zone);

// Text within 80 columns: the fact lines (with the Great Red Spot's transits,
// then the spans in which the spot and a shadow are on the disk together), a
// note on the columns, then the events grouped by night (local noon to local
// noon), each night under a heading with its local date and its observing
// windows, then the facts' configurations that begin that night (one note
// each, notedConfigurationText broken within 80 columns), then each event on
// a line of its own in time order: the local time to the second, with a site
// Jupiter's altitude and azimuth, the Sun's altitude and whether it can be
// seen, and the sentence. Lines end in "\n".
void writeTextList(std::ostream& out, const MonthFacts& facts,
                   const std::vector<ListedEvent>& events, const LocalZone& zone);

// CSV: csvColumnLine, then one row per event: utc as 1998-03-01T19:23:45Z,
// local as 1998-03-01T20:23:45+01:00, the satellite's name (GRS for a Great
// Red Spot transit), the event code, the three angles with two decimals and
// visible as yes/no (those four empty without a site), and the event's
// sentence (quoted as RFC 4180 says should it ever hold a comma or a quote).
// Lines end in "\n". With grsColumn a last column grs_longitude_deg: the
// longitude used on a Great Red Spot transit (event Tr), one decimal, empty on
// the satellites' rows.
void writeCsvList(std::ostream& out, const std::vector<ListedEvent>& events, const LocalZone& zone,
                  bool grsColumn = false);

// iCalendar (RFC 5545): lines end in CRLF and are folded at 75 octets, text
// values escaped. One VEVENT per phenomenon, from its first contact to its
// last when it has both (a point otherwise; a Great Red Spot transit is always
// a point), with a description of each contact: the sentence, the local time
// and, with a site, Jupiter's altitude and azimuth and the Sun's altitude.
// Each has UID "vantrel-<DTSTART>-<satellite>-<code of the first event>"
// ("vantrel-<DTSTART>-GRS-Tr" for the spot), unique in a list and the same on
// every run, and DTSTAMP the list's first instant, so that the file depends
// only on its data. With alarmMinutes, a display reminder that many minutes
// before each entry (VALARM). The fact lines go into the calendar's
// DESCRIPTION (RFC 7986) and X-WR-CALDESC.
void writeIcsList(std::ostream& out, const MonthFacts& facts,
                  const std::vector<Phenomenon>& entries, const LocalZone& zone,
                  std::optional<int> alarmMinutes = std::nullopt);

}  // namespace vantrel::observe
