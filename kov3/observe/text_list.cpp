// SPDX-License-Identifier: GPL-3.0-or-later
// The month's fact lines and the aligned text list.
#include <array>
#include <cstdio>
#include <string_view>

#include "kov3/observe/list_writers.hpp"

namespace vantrel::observe {

namespace {

constexpr std::array<std::string_view, 12> monthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

std::string printed(const char* format, double a, double b = 0.0) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::string localMinute(const LocalZone& zone, UtSeconds t) {
    return formatLocalMinute(zone.toLocal(t));
}

// A right-aligned angle with two decimals in `width` columns, blank without a value.
std::string angleColumn(const std::optional<SiteView>& site, double SiteView::*angle, int width) {
    char text[32];
    if (site) {
        std::snprintf(text, sizeof text, "%*.2f", width, (*site).*angle);
    } else {
        std::snprintf(text, sizeof text, "%*s", width, "");
    }
    return text;
}

}  // namespace

std::vector<std::string> monthFactLines(const MonthFacts& facts, const LocalZone& zone) {
    std::vector<std::string> lines;
    lines.push_back("Jupiter's satellites, " +
                    std::string(monthNames[static_cast<std::size_t>(facts.month - 1)]) + " " +
                    std::to_string(facts.year) + " (UT month), " + facts.mode + " mode");
    if (!facts.modelHeading.empty()) {
        lines.push_back("Model: " + facts.modelHeading);
    }
    lines.push_back(
        "Site: " +
        (facts.site ? facts.site->describe() : std::string("none (no altitudes or visibility)")) +
        "; time zone " + zone.name());
    lines.push_back(
        printed("Visible: Sun at or below %.1f deg, Jupiter at or above %.1f deg (no refraction)",
                facts.limits.sunBelowDeg, facts.limits.jupiterAboveDeg));
    lines.push_back(
        printed(
            "Jupiter's elongation from the Sun: %.1f deg at the month's start, %.1f deg at its end",
            facts.elongationStartDeg, facts.elongationEndDeg) +
        printed(" (%.1f to %.1f deg)", facts.elongationMinDeg, facts.elongationMaxDeg));
    if (facts.nearSun) {
        const SunProximity& near = *facts.nearSun;
        lines.push_back(printed("Jupiter within %.0f deg of the Sun", nearSunDeg) + " from " +
                        localMinute(zone, near.first) + " to " + localMinute(zone, near.last) +
                        printed(", closest %.1f deg", near.closestDeg) + " at " +
                        localMinute(zone, near.closestAt) + ": events then are lost in twilight");
    } else {
        lines.push_back(
            printed("Jupiter is more than %.0f deg from the Sun all month", nearSunDeg));
    }
    if (facts.grsLongitude) {
        lines.push_back("Great Red Spot: " + *facts.grsLongitude);
    }
    if (facts.site) {
        lines.push_back("Observing windows (local time):");
        if (facts.windows.empty()) {
            lines.push_back("  none this month");
        }
        for (const ObservingWindow& w : facts.windows) {
            lines.push_back("  " + localMinute(zone, w.begin) + " to " + localMinute(zone, w.end) +
                            (w.cutAtMonthStart ? ", from the month's start" : "") +
                            (w.cutAtMonthEnd ? ", to the month's end" : ""));
        }
    }
    return lines;
}

void writeTextList(std::ostream& out, const MonthFacts& facts,
                   const std::vector<ListedEvent>& events, const LocalZone& zone) {
    for (const std::string& line : monthFactLines(facts, zone)) {
        out << line << '\n';
    }
    if (facts.grsLongitude) {
        out << "The Great Red Spot and a shadow on the disk together"
            << (facts.site ? " in the observing windows" : "") << " (local time):\n";
        if (facts.spotWithShadows.empty()) {
            out << "  never this month\n";
        }
        for (const MonthFacts::SpotWithShadow& both : facts.spotWithShadows) {
            out << "  " << localMinute(zone, both.begin) << " to " << localMinute(zone, both.end)
                << ", " << satelliteName(both.satellite) << "'s shadow\n";
        }
    }
    out << '\n';
    out << "UTC                   Local                      Sat       Code  Jup alt  Jup az  "
           "Sun alt  Vis  Event\n";
    for (const ListedEvent& e : events) {
        char satellite[16];
        std::snprintf(satellite, sizeof satellite, "%-9s",
                      std::string(listedSatelliteName(e)).c_str());
        char code[8];
        std::snprintf(code, sizeof code, "%-3s", std::string(listedEventCode(e)).c_str());
        out << formatUtc(e.ut) << "  " << formatLocal(zone.toLocal(e.ut)) << "  " << satellite
            << " " << code << "   " << angleColumn(e.site, &SiteView::jupiterAltitudeDeg, 7) << "  "
            << angleColumn(e.site, &SiteView::jupiterAzimuthDeg, 6) << "  "
            << angleColumn(e.site, &SiteView::sunAltitudeDeg, 7) << "  "
            << (e.site ? (e.site->visible ? "yes" : "no ") : "   ") << "  " << listedSentence(e)
            << '\n';
    }
}

}  // namespace vantrel::observe
