// SPDX-License-Identifier: GPL-3.0-or-later
// The observer's list as an iCalendar file (RFC 5545).
#include <cstdio>
#include <string_view>

#include "kov3/observe/ics_lines.hpp"
#include "kov3/observe/list_writers.hpp"

namespace vantrel::observe {

namespace {

void property(std::ostream& out, std::string_view name, std::string_view text) {
    writeIcsProperty(out, name, text);
}

void contentLine(std::ostream& out, std::string_view line) { writeIcsLine(out, line); }

// One event's line in a VEVENT's description: the sentence, local time and
// what the site sees.
std::string eventLine(const ListedEvent& e, const LocalZone& zone) {
    std::string line = listedSentence(e) + " at " + formatLocal(zone.toLocal(e.ut));
    if (e.site) {
        char sky[120];
        std::snprintf(sky, sizeof sky,
                      "; Jupiter at altitude %.2f deg, azimuth %.2f deg; Sun at %.2f deg; %s",
                      e.site->jupiterAltitudeDeg, e.site->jupiterAzimuthDeg, e.site->sunAltitudeDeg,
                      e.site->visible ? "visible" : "not visible");
        line += sky;
    }
    return line;
}

// For each event the index of the event that ends its phenomenon, or -1.
// Ends already claimed by an earlier beginning are not used again.
std::vector<long> phenomenonEnds(const std::vector<ListedEvent>& events) {
    std::vector<long> ends(events.size(), -1);
    std::vector<bool> claimed(events.size(), false);
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (!beginsPhenomenon(events[i].kind) || events[i].isGrsTransit()) {
            continue;
        }
        const EventKind closing = endingKind(events[i].kind);
        for (std::size_t j = i + 1; j < events.size(); ++j) {
            if (events[j].satellite != events[i].satellite) {
                continue;
            }
            if (events[j].kind == events[i].kind) {
                break;  // a new beginning before any end: this one stays a point
            }
            if (events[j].kind == closing && !claimed[j] && events[j].ut >= events[i].ut) {
                ends[i] = static_cast<long>(j);
                claimed[j] = true;
                break;
            }
        }
    }
    for (std::size_t j = 0; j < events.size(); ++j) {
        if (claimed[j]) {
            ends[j] = -2;  // written with its beginning
        }
    }
    return ends;
}

}  // namespace

void writeIcsList(std::ostream& out, const MonthFacts& facts,
                  const std::vector<ListedEvent>& events, const LocalZone& zone) {
    const std::vector<std::string> factLines = monthFactLines(facts, zone);
    std::string description;
    for (const std::string& line : factLines) {
        description += (description.empty() ? "" : "\n") + line;
    }
    const std::string stamp = formatIcsUtc(monthStart(facts.year, facts.month));

    contentLine(out, "BEGIN:VCALENDAR");
    contentLine(out, "VERSION:2.0");
    contentLine(out, "PRODID:-//Vantrel//Observer's list of Jupiter's satellites//EN");
    contentLine(out, "CALSCALE:GREGORIAN");
    contentLine(out, "METHOD:PUBLISH");
    property(out, "NAME", factLines.front());
    property(out, "X-WR-CALNAME", factLines.front());
    property(out, "DESCRIPTION", description);
    property(out, "X-WR-CALDESC", description);

    const std::vector<long> ends = phenomenonEnds(events);
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (ends[i] == -2) {
            continue;
        }
        const ListedEvent& first = events[i];
        const std::string start = formatIcsUtc(first.ut);
        contentLine(out, "BEGIN:VEVENT");
        const std::string who = first.isGrsTransit() ? "GRS" : std::to_string(first.satellite);
        contentLine(out,
                    "UID:vantrel-" + start + "-" + who + "-" + std::string(listedEventCode(first)));
        contentLine(out, "DTSTAMP:" + stamp);
        contentLine(out, "DTSTART:" + start);
        std::string summary;
        std::string detail = eventLine(first, zone);
        if (ends[i] >= 0) {
            const ListedEvent& last = events[static_cast<std::size_t>(ends[i])];
            contentLine(out, "DTEND:" + formatIcsUtc(last.ut));
            summary = std::string(satelliteName(first.satellite)) + " " +
                      std::string(phenomenonName(first.kind));
            detail += "\n" + eventLine(last, zone);
        } else {
            summary = listedSentence(first);
        }
        property(out, "SUMMARY", summary);
        property(out, "DESCRIPTION", detail);
        contentLine(out, "TRANSP:TRANSPARENT");
        contentLine(out, "END:VEVENT");
    }
    contentLine(out, "END:VCALENDAR");
}

}  // namespace vantrel::observe
