// SPDX-License-Identifier: GPL-3.0-or-later
// The observer's list as an iCalendar file (RFC 5545).
#include <cstdio>
#include <string_view>

#include "kov3/observe/ics_lines.hpp"
#include "kov3/observe/list_writers.hpp"

namespace vantrel::observe {

namespace {

// Turns the month's facts and the phenomena into one VCALENDAR, written straight to the stream
// line by line. The facts become the calendar's name and description, then each phenomenon becomes
// a VEVENT in the order given. Free text goes through property, which escapes it, while
// contentLine writes its line unescaped and so takes only text that is already valid iCalendar
// syntax. Both leave folding and the CRLF to writeIcsLine.
void property(std::ostream& out, std::string_view name, std::string_view text) {
    writeIcsProperty(out, name, text);
}

void contentLine(std::ostream& out, std::string_view line) { writeIcsLine(out, line); }

// One event's line in a VEVENT's description: the sentence, local time and
// what the site sees.
std::string eventLine(const ListedEvent& e, const LocalZone& zone) {
    std::string line = listedSentence(e) + " at " + formatLocal(zone.toLocal(e.ut));
    if (e.site) {
        // With altitudes to two decimals such as -12.34 and azimuths such as 359.99 the text takes
        // at most 84 characters; snprintf would cut anything longer than the buffer.
        char sky[120];
        std::snprintf(sky, sizeof sky,
                      "; Jupiter at altitude %.2f deg, azimuth %.2f deg; Sun at %.2f deg; %s",
                      e.site->jupiterAltitudeDeg, e.site->jupiterAzimuthDeg, e.site->sunAltitudeDeg,
                      e.site->visible ? "visible" : "not visible");
        line += sky;
    }
    return line;
}

// A reminder the given number of minutes before the entry begins (RFC 5545,
// 3.6.6: a DISPLAY alarm needs a DESCRIPTION).
void writeAlarm(std::ostream& out, int minutes, const std::string& summary) {
    contentLine(out, "BEGIN:VALARM");
    contentLine(out, "ACTION:DISPLAY");
    // The minus sign puts the reminder before DTSTART, so 15 gives -PT15M; minutes must not be
    // negative.
    contentLine(out, "TRIGGER:-PT" + std::to_string(minutes) + "M");
    property(out, "DESCRIPTION", summary);
    contentLine(out, "END:VALARM");
}

}  // namespace

void writeIcsList(std::ostream& out, const MonthFacts& facts,
                  const std::vector<Phenomenon>& entries, const LocalZone& zone,
                  std::optional<int> alarmMinutes) {
    std::vector<std::string> factLines = monthFactLines(facts, zone);
    for (std::string& line : windowLines(facts, zone)) {
        factLines.push_back(std::move(line));
    }
    std::string description;
    for (const std::string& line : factLines) {
        // The plain newline between facts is escaped by property, so the whole description stays
        // one content line.
        description += (description.empty() ? "" : "\n") + line;
    }
    const std::string stamp =
        formatIcsUtc(facts.spanBegin.value_or(monthStart(facts.year, facts.month)));

    contentLine(out, "BEGIN:VCALENDAR");
    contentLine(out, "VERSION:2.0");
    contentLine(out, "PRODID:-//Vantrel//Observer's list of Jupiter's satellites//EN");
    contentLine(out, "CALSCALE:GREGORIAN");
    contentLine(out, "METHOD:PUBLISH");
    // front() needs monthFactLines to return at least one line, since windowLines may add none.
    property(out, "NAME", factLines.front());
    property(out, "X-WR-CALNAME", factLines.front());
    property(out, "DESCRIPTION", description);
    property(out, "X-WR-CALDESC", description);

    for (const Phenomenon& entry : entries) {
        const ListedEvent& first = entry.first;
        const std::string start = formatIcsUtc(first.ut);
        contentLine(out, "BEGIN:VEVENT");
        const std::string who = first.isGrsTransit() ? "GRS" : std::to_string(first.satellite);
        // The first contact alone makes the UID: Io's transit beginning at 1998-03-01 19:23:45 UT
        // gives vantrel-19980301T192345Z-1-TrI.
        contentLine(out,
                    "UID:vantrel-" + start + "-" + who + "-" + std::string(listedEventCode(first)));
        contentLine(out, "DTSTAMP:" + stamp);
        contentLine(out, "DTSTART:" + start);
        std::string summary;
        std::string detail = eventLine(first, zone);
        if (entry.last) {
            contentLine(out, "DTEND:" + formatIcsUtc(entry.last->ut));
            // An entry with both contacts is named for the whole phenomenon, such as "Io transit";
            // a single contact keeps its own sentence.
            summary = std::string(satelliteName(first.satellite)) + " " +
                      std::string(phenomenonName(first.kind));
            detail += "\n" + eventLine(*entry.last, zone);
        } else {
            summary = listedSentence(first);
        }
        property(out, "SUMMARY", summary);
        property(out, "DESCRIPTION", detail);
        contentLine(out, "TRANSP:TRANSPARENT");
        if (alarmMinutes) {
            writeAlarm(out, *alarmMinutes, summary);
        }
        contentLine(out, "END:VEVENT");
    }
    contentLine(out, "END:VCALENDAR");
}

}  // namespace vantrel::observe
