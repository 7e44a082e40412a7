// SPDX-License-Identifier: GPL-3.0-or-later
// The text, CSV and calendar lists of mutual events with the site's view.
#include "kov3/mutual/mutual_list.hpp"

#include <algorithm>
#include <cstdio>

#include "ephem/civil_time.hpp"
#include "kov3/mutual/mutual_writers.hpp"
#include "kov3/observe/ics_lines.hpp"

namespace vantrel {
namespace {

// Writes a list of mutual events as CSV, as a text table or as an iCalendar file. The CSV path
// copies the bare events into a vector and builds columns that find an event's site view through
// its position in that vector. The table and the calendar walk the seen events directly, the table
// in the given zone's local time and the calendar in UTC. The site's view is optional throughout,
// and where it is absent its columns or text are left out.
bool behindOrShadowed(const JupiterCircumstance& c) {
    return c.occultedByJupiter || c.eclipsedByJupiter;
}

std::vector<MutualEvent> eventsOf(const std::vector<SeenMutualEvent>& seen) {
    std::vector<MutualEvent> events;
    events.reserve(seen.size());
    for (const SeenMutualEvent& s : seen)
        events.push_back(s.event);
    return events;
}

// The columns of a list: the standard ones, then the site's view. The columns read the
// site of an event by its place in events, the vector that is written.
std::vector<MutualColumn> listColumns(const std::vector<MutualEvent>& events,
                                      const std::vector<SeenMutualEvent>& seen) {
    std::vector<MutualColumn> columns = mutualColumns();
    // The first event speaks for the whole list: if it has a site, the others must have one too,
    // since view dereferences it unchecked.
    if (seen.empty() || !seen.front().site)
        return columns;
    // Both vectors are captured by reference, and each column below keeps a copy of view, so
    // events and seen must outlive the returned columns.
    const auto view = [&events, &seen](const MutualEvent& e) -> const observe::SiteView& {
        // The offset from events.data() is the index: the third event gives 2 and so reads
        // seen[2]. This holds only when e is an element of events itself; a copy of an event would
        // give a meaningless offset.
        return *seen.at(static_cast<std::size_t>(&e - events.data())).site;
    };
    columns.push_back({"jupiter_altitude_deg", [view](const MutualEvent& e) {
                           return fixedDecimals(view(e).jupiterAltitudeDeg, 2);
                       }});
    columns.push_back({"sun_altitude_deg", [view](const MutualEvent& e) {
                           return fixedDecimals(view(e).sunAltitudeDeg, 2);
                       }});
    columns.push_back(
        {"visible", [view](const MutualEvent& e) { return view(e).visible ? "yes" : "no"; }});
    return columns;
}

std::string summary(const MutualEvent& event) {
    const std::string verb = event.kind == MutualKind::Occultation ? " occults " : " eclipses ";
    return std::string(observe::satelliteName(event.occulting)) + verb +
           std::string(observe::satelliteName(event.target)) + " (" + eventCode(event) + ", " +
           typeLetter(event.type) + ", magnitude " + fixedDecimals(event.magnitude, 3) +
           (event.secondMinimum ? ", double" : "") + ")";
}

std::string description(const SeenMutualEvent& seen) {
    const MutualEvent& event = seen.event;
    std::string text = "Maximum " + isoUtcText(event.maximum) + ", light lost " +
                       fixedDecimals(event.lightLost, 3) + ", separation " +
                       fixedDecimals(event.separationArcsec, 3) + " arcsec";
    // An event with a single minimum skips this line, so secondLightLost is read only when there
    // is a second minimum.
    if (event.secondMinimum)
        text += "\nDouble: second minimum " + isoUtcText(*event.secondMinimum) + ", light lost " +
                fixedDecimals(event.secondLightLost, 3);
    if (seen.site)
        text += "\nJupiter at " + fixedDecimals(seen.site->jupiterAltitudeDeg, 2) +
                " deg, the Sun at " + fixedDecimals(seen.site->sunAltitudeDeg, 2) +
                " deg: " + (seen.site->visible ? "visible" : "not visible");
    return text;
}

std::string icsTime(double jdUT) { return observe::formatIcsUtc(observe::utFromJulianDay(jdUT)); }

}  // namespace

// Only the maximum is judged: an event whose beginning is hidden by Jupiter still counts if both
// satellites are clear at its maximum. One satellite behind Jupiter or in its shadow is enough to
// rule it out, whatever the sky allows.
bool mutualEventSeen(const MutualEvent& event, bool skyAllows) {
    return skyAllows && !behindOrShadowed(event.occultingAtMaximum) &&
           !behindOrShadowed(event.targetAtMaximum);
}

void writeMutualListCsv(std::ostream& out, const std::vector<SeenMutualEvent>& seen,
                        const observe::LocalZone* zone) {
    // This vector must be the very one handed to writeMutualCsv, and must not grow in between,
    // because the columns locate events by address.
    const std::vector<MutualEvent> events = eventsOf(seen);
    std::vector<MutualColumn> columns = listColumns(events, seen);
    // In UTC the local columns would only repeat the standard times, so they are added for other
    // zones alone.
    if (zone && zone->name() != "UTC") {
        // The optional parameter lets one function serve all five columns: a plain time converts
        // to it, and an absent one, such as the umbra's in an occultation, leaves an empty cell.
        const auto local = [zone](std::optional<double> jdUT) {
            return jdUT ? observe::formatLocal(zone->toLocal(observe::utFromJulianDay(*jdUT)))
                        : std::string();
        };
        columns.push_back(
            {"begin_local", [local](const MutualEvent& e) { return local(e.begin); }});
        columns.push_back(
            {"maximum_local", [local](const MutualEvent& e) { return local(e.maximum); }});
        columns.push_back({"end_local", [local](const MutualEvent& e) { return local(e.end); }});
        columns.push_back(
            {"umbra_begin_local", [local](const MutualEvent& e) { return local(e.umbraBegin); }});
        columns.push_back(
            {"umbra_end_local", [local](const MutualEvent& e) { return local(e.umbraEnd); }});
    }
    writeMutualCsv(out, events, columns);
}

void writeMutualListText(std::ostream& out, const std::vector<SeenMutualEvent>& seen,
                         const MutualListHeading& heading, const observe::LocalZone& zone) {
    // The first ten characters are the date. The heading adds "0h UT" as fixed text, so it is true
    // only for limits at midnight, Julian days ending in .5.
    const auto day = [](double jdUT) { return isoUtcText(jdUT).substr(0, 10); };
    out << "Mutual events of Jupiter's satellites, maximum from " << day(heading.fromUT)
        << " 0h UT to " << day(heading.toUT) << " 0h UT\n";
    out << heading.positions << "\n";
    if (heading.site)
        out << "Site: " << *heading.site << "\n";
    out << "Times: local, in the time zone " << zone.name()
        << "; lost: the covered satellite's own light\n";
    out << seen.size() << " events; every contact, the magnitude and the rest in --format csv\n\n";
    // The header follows the first event but each row follows its own site, so the columns line up
    // only if all events have a site or none has.
    const bool withSite = !seen.empty() && seen.front().site.has_value();
    out << "Date        Begin     Maximum   End       Event  Type  Lost   Minima"
        << (withSite ? "  Jup alt  Vis" : "") << "\n";
    const auto local = [&zone](double jdUT) {
        return observe::formatLocal(zone.toLocal(observe::utFromJulianDay(jdUT)));
    };
    for (const SeenMutualEvent& s : seen) {
        const MutualEvent& e = s.event;
        // The row's single date is that of the beginning. With a beginning at 23:50 and a maximum
        // at 00:10, the maximum belongs to the next day though the row doesn't say so. The cuts
        // rely on the date filling characters 0 to 9 and the time 11 to 18.
        const std::string begin = local(e.begin);
        char line[160];
        std::snprintf(line, sizeof line, "%-10s  %-8s  %-8s  %-8s  %-5s  %-4c  %5.3f  %-6s",
                      begin.substr(0, 10).c_str(), begin.substr(11, 8).c_str(),
                      local(e.maximum).substr(11, 8).c_str(), local(e.end).substr(11, 8).c_str(),
                      eventCode(e).c_str(), typeLetter(e.type), e.lightLost,
                      e.secondMinimum ? "double" : "");
        // The row is copied out first because the buffer is reused for the site's columns.
        std::string text = line;
        if (s.site) {
            std::snprintf(line, sizeof line, "  %7.1f  %-3s", s.site->jupiterAltitudeDeg,
                          s.site->visible ? "yes" : "no");
            text += line;
        }
        // Padding leaves blanks at the end, from an empty Minima field or from "no" filled to
        // three characters.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        out << text << "\n";
    }
}

void writeMutualCalendar(std::ostream& out, const std::vector<SeenMutualEvent>& events,
                         double stampUT) {
    // One stamp, given by the caller and not read from the clock, serves all entries, so the same
    // input writes the same calendar.
    const std::string stamp = icsTime(stampUT);
    observe::writeIcsLine(out, "BEGIN:VCALENDAR");
    observe::writeIcsLine(out, "VERSION:2.0");
    observe::writeIcsLine(out, "PRODID:-//Vantrel//Mutual events of Jupiter's satellites//EN");
    observe::writeIcsLine(out, "CALSCALE:GREGORIAN");
    observe::writeIcsLine(out, "METHOD:PUBLISH");
    observe::writeIcsProperty(out, "X-WR-CALNAME", "Mutual events of Jupiter's satellites");
    for (const SeenMutualEvent& seen : events) {
        const MutualEvent& event = seen.event;
        observe::writeIcsLine(out, "BEGIN:VEVENT");
        // The identifier rests on the event's code and maximum, so a calendar program can match an
        // entry when the list is imported again. If a new search shifts the written maximum, the
        // entry counts as a new one.
        observe::writeIcsLine(
            out, "UID:vantrel-mutual-" + eventCode(event) + "-" + icsTime(event.maximum));
        observe::writeIcsLine(out, "DTSTAMP:" + stamp);
        observe::writeIcsLine(out, "DTSTART:" + icsTime(event.begin));
        observe::writeIcsLine(out, "DTEND:" + icsTime(event.end));
        observe::writeIcsProperty(out, "SUMMARY", summary(event));
        observe::writeIcsProperty(out, "DESCRIPTION", description(seen));
        // Transparent entries don't mark the observer's time as busy.
        observe::writeIcsLine(out, "TRANSP:TRANSPARENT");
        observe::writeIcsLine(out, "END:VEVENT");
    }
    observe::writeIcsLine(out, "END:VCALENDAR");
}

}  // namespace vantrel
