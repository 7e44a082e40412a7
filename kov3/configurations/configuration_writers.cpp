// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/configurations/configuration_writers.hpp"

#include <cstdio>

#include "kov3/observe/ics_lines.hpp"

namespace vantrel {
namespace {

using observe::SiteView;

// Turns configurations into three outputs: aligned text, CSV and iCalendar. Before writing,
// configurationSight can reduce what a site sees during a configuration to one SiteView, which a
// SeenConfiguration then carries as its optional site. The writers print the entries in the order
// given, without sorting or filtering, and take the site's altitudes and visibility from that
// stored view. They share the small formatting helpers and satelliteNames, so a change to one of
// these can alter more than one format. Nothing is kept between calls.
constexpr std::chrono::seconds sightStep{5 * 60};

// Hours are not wrapped into days: 5025 s gives "1:23:45" and 90000 s gives "25:00:00".
std::string duration(const Configuration& c) {
    const long total = static_cast<long>((c.end - c.begin).count());
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

// Works on its own copy; a text without a 'T' or a final 'Z' keeps that part as it is.
std::string spaced(std::string iso) {
    // "2016-04-12T12:11:05Z" as "2016-04-12 12:11:05"
    const std::size_t t = iso.find('T');
    if (t != std::string::npos) {
        iso[t] = ' ';
    }
    // back() is undefined on an empty string, so emptiness is tested first.
    if (!iso.empty() && iso.back() == 'Z') {
        iso.pop_back();
    }
    return iso;
}

std::string twoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Pads but never cuts: a text as long as the width or longer comes back unchanged, with no space
// before the next column. The widths used below therefore exceed their longest entries, such as 19
// characters of UT time in 21, or the 27 of all four satellite names in 29.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

}  // namespace

SiteView configurationSight(const JupiterAndSunSource& bodies, const observe::ObserverSite& site,
                            const Configuration& configuration,
                            const observe::VisibilityLimits& limits) {
    std::vector<SiteView> samples;
    std::vector<SiteView> visible;
    // The end is exclusive, so a configuration of 12 minutes is sampled here at 0, 5 and 10
    // minutes.
    for (UtInstant at = configuration.begin; at < configuration.end; at += sightStep) {
        samples.push_back(observe::siteViewAt(bodies, site, at, limits));
    }
    // Adds the last second that still belongs to the interval, 11:59 in a 12-minute one. std::max
    // keeps the instant from falling before the begin, and this unconditional sample also means
    // the list is never empty, which the indexing at the end relies on.
    samples.push_back(observe::siteViewAt(
        bodies, site, std::max(configuration.begin, configuration.end - std::chrono::seconds(1)),
        limits));
    for (const SiteView& sample : samples) {
        if (sample.visible) {
            visible.push_back(sample);
        }
    }
    const std::vector<SiteView>& chosen = visible.empty() ? samples : visible;
    // With an even count this is the later of the two middle samples: index 2 of 4. Since visible
    // samples are preferred, the returned view is marked visible exactly when at least one sample
    // was, even if the visible ones are not adjacent.
    return chosen[chosen.size() / 2];
}

std::string satelliteNames(const Configuration& configuration) {
    std::string names;
    for (int k = 1; k <= satelliteCount; ++k) {
        // Satellites are numbered from 1 but marked from index 0, hence k - 1.
        if (configuration.satellites[static_cast<std::size_t>(k - 1)]) {
            names += (names.empty() ? "" : " ") + std::string(observe::satelliteName(k));
        }
    }
    return names;
}

void writeConfigurationText(std::ostream& out, const ConfigurationListHeader& header,
                            const std::vector<SeenConfiguration>& list,
                            const observe::LocalZone& zone) {
    const bool local = zone.name() != "UTC";
    out << "Rare configurations of Jupiter's satellites, "
        << spaced(observe::formatUtc(header.from)) << " to "
        << spaced(observe::formatUtc(header.to)) << " UT\n";
    out << "Contacts: " << header.contacts << "; " << header.mode << " mode\n";
    out << "Site: " << (header.site ? header.site->describe() : std::string("none (no visibility)"))
        << "; time zone " << zone.name() << "\n";
    out << list.size() << " configurations\n\n";
    // These widths must match those of the rows below. The "seen" heading depends on header.site
    // while each cell depends on the entry's own site, so both have to be present or absent
    // together for the local time to stay under its heading.
    std::string columns = padded("begin (UT)", 21) + padded("end (UT)", 21) +
                          padded("duration", 10) + padded("configuration", 23) +
                          padded("satellites", 29) + (header.site ? padded("seen", 5) : "") +
                          (local ? "begin (" + zone.name() + ")" : "");
    // The last column is padded too, so its trailing spaces are removed here and again for each
    // row.
    while (!columns.empty() && columns.back() == ' ') {
        columns.pop_back();
    }
    out << columns << '\n';
    for (const SeenConfiguration& seen : list) {
        const Configuration& c = seen.configuration;
        std::string line = padded(spaced(observe::formatUtc(c.begin)), 21) +
                           padded(spaced(observe::formatUtc(c.end)), 21) + padded(duration(c), 10) +
                           padded(std::string(configurationTitle(c.kind)), 23) +
                           padded(satelliteNames(c), 29);
        if (seen.site) {
            line += padded(seen.site->visible ? "yes" : "no", 5);
        }
        if (local) {
            line += observe::formatLocal(zone.toLocal(c.begin));
        }
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        out << line << '\n';
    }
}

void writeConfigurationCsv(std::ostream& out, const std::vector<SeenConfiguration>& list,
                           bool withSite) {
    // The site's columns are named whatever withSite says, so each row must have eight fields.
    out << configurationCsvColumns << ',' << configurationSiteColumns << '\n';
    for (const SeenConfiguration& seen : list) {
        const Configuration& c = seen.configuration;
        out << observe::formatUtc(c.begin) << ',' << observe::formatUtc(c.end) << ','
            << (c.end - c.begin).count() << ',' << configurationCode(c.kind) << ','
            << satelliteNames(c) << ',';
        if (withSite && seen.site) {
            out << twoDecimals(seen.site->jupiterAltitudeDeg) << ','
                << twoDecimals(seen.site->sunAltitudeDeg) << ','
                << (seen.site->visible ? "yes" : "no");
        } else {
            // The comma after the satellites is already written; two more make the three empty
            // site fields.
            out << ",,";
        }
        out << '\n';
    }
}

void writeConfigurationIcs(std::ostream& out, const ConfigurationListHeader& header,
                           const std::vector<SeenConfiguration>& list) {
    // The stamp comes from the span's start and not from the clock, so the same input gives the
    // same calendar.
    const std::string stamp = observe::formatIcsUtc(header.from);
    observe::writeIcsLine(out, "BEGIN:VCALENDAR");
    observe::writeIcsLine(out, "VERSION:2.0");
    observe::writeIcsLine(out,
                          "PRODID:-//Vantrel//Rare configurations of Jupiter's satellites//EN");
    observe::writeIcsLine(out, "CALSCALE:GREGORIAN");
    observe::writeIcsLine(out, "METHOD:PUBLISH");
    observe::writeIcsProperty(out, "X-WR-CALNAME", "Rare configurations of Jupiter's satellites");
    for (const SeenConfiguration& seen : list) {
        const Configuration& c = seen.configuration;
        const std::string begin = observe::formatIcsUtc(c.begin);
        observe::writeIcsLine(out, "BEGIN:VEVENT");
        // The contacts are part of the identifier, so lists made with different contact choices
        // stay separate even for equal begins. The mode is not: two modes that find the same kind,
        // begin and contacts give the same identifier.
        observe::writeIcsLine(out, "UID:vantrel-" + std::string(configurationCode(c.kind)) + "-" +
                                       begin + "-" + header.contacts);
        observe::writeIcsLine(out, "DTSTAMP:" + stamp);
        observe::writeIcsLine(out, "DTSTART:" + begin);
        // DTEND is exclusive in iCalendar, like the configuration's end, so no second is taken
        // off.
        observe::writeIcsLine(out, "DTEND:" + observe::formatIcsUtc(c.end));
        std::string title(configurationTitle(c.kind));
        // Raises the first letter by ASCII arithmetic ('d' becomes 'D'); it needs a title that is
        // not empty and starts with a lower-case letter.
        title[0] = static_cast<char>(title[0] - 'a' + 'A');
        observe::writeIcsProperty(out, "SUMMARY", title + ": " + satelliteNames(c));
        std::string detail = "Contacts " + header.contacts + ", " + header.mode + " mode";
        if (seen.site) {
            detail += "\nJupiter at " + twoDecimals(seen.site->jupiterAltitudeDeg) +
                      " deg, the Sun at " + twoDecimals(seen.site->sunAltitudeDeg) +
                      " deg: " + (seen.site->visible ? "visible" : "not visible");
        }
        observe::writeIcsProperty(out, "DESCRIPTION", detail);
        // Transparent entries do not mark the observer's time as busy.
        observe::writeIcsLine(out, "TRANSP:TRANSPARENT");
        observe::writeIcsLine(out, "END:VEVENT");
    }
    observe::writeIcsLine(out, "END:VCALENDAR");
}

}  // namespace vantrel
