// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/mutual_list.hpp"

#ifdef VANTREL_HAVE_MUTUAL

#include <cstdio>
#include <map>
#include <sstream>

#include "kov3/files/output_file.hpp"
#include "kov3/mutual/mutual_search.hpp"
#include "kov3/mutual/mutual_writers.hpp"
#include "kov3/observe/ics_lines.hpp"
#include "kov3/observe/listed_event.hpp"
#include "kov3/states/worker_count.hpp"
#include "reference/month_window.hpp"

namespace vantrel {
namespace {

using observe::LocalZone;
using observe::SiteView;

// An event with what the site sees at its maximum.
struct SeenMutualEvent {
    MutualEvent event;
    std::optional<SiteView> site;
};

double spanJD(const CivilDay& day) { return civilToJD(day.year, day.month, day.day, 0, 0); }

std::string twoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string threeDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// The columns of the list: the standard ones, then the site's view.
std::vector<MutualColumn> listColumns(const CommandLine& line,
                                      const std::map<double, SiteView>& views) {
    std::vector<MutualColumn> columns = mutualColumns();
    if (!line.site) {
        return columns;
    }
    const auto view = [&views](const MutualEvent& event) { return views.at(event.maximum); };
    columns.push_back({"jupiter_altitude_deg", [view](const MutualEvent& e) {
                           return twoDecimals(view(e).jupiterAltitudeDeg);
                       }});
    columns.push_back({"sun_altitude_deg", [view](const MutualEvent& e) {
                           return twoDecimals(view(e).sunAltitudeDeg);
                       }});
    columns.push_back(
        {"visible", [view](const MutualEvent& e) { return view(e).visible ? "yes" : "no"; }});
    return columns;
}

std::string eventSummary(const MutualEvent& event) {
    const std::string_view occulting = observe::satelliteName(event.occulting);
    const std::string_view target = observe::satelliteName(event.target);
    const std::string verb = event.kind == MutualKind::Occultation ? " occults " : " eclipses ";
    return std::string(occulting) + verb + std::string(target) + " (" + eventCode(event) + ", " +
           typeLetter(event.type) + ", magnitude " + threeDecimals(event.magnitude) + ")";
}

void writeIcs(std::ostream& out, const std::vector<MutualEvent>& events, const CommandLine& line,
              const std::map<double, SiteView>& views, double fromJD) {
    const std::string stamp = observe::formatIcsUtc(observe::utFromJulianDay(fromJD));
    observe::writeIcsLine(out, "BEGIN:VCALENDAR");
    observe::writeIcsLine(out, "VERSION:2.0");
    observe::writeIcsLine(out, "PRODID:-//Vantrel//Mutual events of Jupiter's satellites//EN");
    observe::writeIcsLine(out, "CALSCALE:GREGORIAN");
    observe::writeIcsLine(out, "METHOD:PUBLISH");
    observe::writeIcsProperty(out, "X-WR-CALNAME", "Mutual events of Jupiter's satellites");
    for (const MutualEvent& event : events) {
        const std::string maximum = observe::formatIcsUtc(observe::utFromJulianDay(event.maximum));
        observe::writeIcsLine(out, "BEGIN:VEVENT");
        observe::writeIcsLine(out, "UID:vantrel-mutual-" + eventCode(event) + "-" + maximum);
        observe::writeIcsLine(out, "DTSTAMP:" + stamp);
        observe::writeIcsLine(
            out, "DTSTART:" + observe::formatIcsUtc(observe::utFromJulianDay(event.begin)));
        observe::writeIcsLine(
            out, "DTEND:" + observe::formatIcsUtc(observe::utFromJulianDay(event.end)));
        observe::writeIcsProperty(out, "SUMMARY", eventSummary(event));
        std::string detail = "Maximum " + utcText(event.maximum) + ", light lost " +
                             threeDecimals(event.lightLost) + ", separation " +
                             threeDecimals(event.separationArcsec) + " arcsec";
        if (line.site) {
            const SiteView& view = views.at(event.maximum);
            detail += "\nJupiter at " + twoDecimals(view.jupiterAltitudeDeg) + " deg, the Sun at " +
                      twoDecimals(view.sunAltitudeDeg) +
                      " deg: " + (view.visible ? "visible" : "not visible");
        }
        observe::writeIcsProperty(out, "DESCRIPTION", detail);
        observe::writeIcsLine(out, "TRANSP:TRANSPARENT");
        observe::writeIcsLine(out, "END:VEVENT");
    }
    observe::writeIcsLine(out, "END:VCALENDAR");
}

void writeText(std::ostream& out, const std::vector<MutualEvent>& events, const CommandLine& line,
               std::vector<MutualColumn> columns) {
    const LocalZone zone = LocalZone::named(line.zone);
    out << "Mutual events of Jupiter's satellites, " << utcText(spanJD(*line.mutualFrom)) << " to "
        << utcText(spanJD(*line.mutualTo)) << " (maximum in the span)\n";
    out << "Positions from the Swiss Ephemeris (JPL-based), seen from the Earth's centre\n";
    if (line.site) {
        out << "Site: " << line.site->describe() << "; time zone " << zone.name() << "\n";
    }
    out << events.size() << " events\n\n";
    columns.insert(columns.begin() + 2, {"maximum_local", [&zone](const MutualEvent& e) {
                                             return observe::formatLocal(
                                                 zone.toLocal(observe::utFromJulianDay(e.maximum)));
                                         }});
    columns.push_back({"combined_drop", [](const MutualEvent& e) {
                           return e.kind == MutualKind::Occultation ? threeDecimals(e.combinedDrop)
                                                                    : std::string();
                       }});
    writeMutualText(out, events, columns);
}

}  // namespace

bool mutualEventsBuiltIn() { return true; }

int runMutualList(const CommandLine& line, const ProgramSetup& setup, std::ostream& log) {
    return runLoggingFailures(log, setup, [&] {
        checkOutputDestination(line.output.value_or("-"));
        const double from = spanJD(*line.mutualFrom);
        const double to = spanJD(*line.mutualTo);
        MutualSearchSettings settings;
        settings.threads = workerCountFromEnvironment();
        std::vector<MutualEvent> events = findMutualEvents(from, to, settings);

        std::map<double, SiteView> views;
        if (line.site) {
            const std::unique_ptr<JupiterAndSunSource> bodies =
                setup.openJupiterAndSun(setup.termDirectory.value_or(""));
            for (const MutualEvent& event : events) {
                views[event.maximum] = observe::siteViewAt(
                    *bodies, *line.site, observe::utFromJulianDay(event.maximum), line.limits);
            }
        }
        if (line.visibleOnly) {
            std::erase_if(events, [&views](const MutualEvent& event) {
                return !flagWords(event).empty() || !views.at(event.maximum).visible;
            });
        }
        std::ostringstream text;
        switch (line.format) {
            case ListFormat::Csv:
                writeMutualCsv(text, events, listColumns(line, views));
                break;
            case ListFormat::Text:
                writeText(text, events, line, listColumns(line, views));
                break;
            case ListFormat::Ics:
                writeIcs(text, events, line, views, from);
                break;
        }
        writeProduct(line.output.value_or("-"), text.str(), events.size(), "mutual events", log);
        return successExitStatus;
    });
}

}  // namespace vantrel

#else

namespace vantrel {

bool mutualEventsBuiltIn() { return false; }

int runMutualList(const CommandLine&, const ProgramSetup&, std::ostream& log) {
    log << "kov3: this kov3 was built without the mutual events, which need the Swiss "
           "Ephemeris.\n";
    return usageExitStatus;
}

}  // namespace vantrel

#endif
