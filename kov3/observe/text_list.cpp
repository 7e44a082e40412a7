// SPDX-License-Identifier: GPL-3.0-or-later
// The list's fact lines and the text list, grouped by night, within 80 columns.
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "ephem/civil_calendar.hpp"
#include "kov3/observe/list_writers.hpp"
#include "kov3/observe/night_groups.hpp"

namespace vantrel::observe {

namespace {

// Turns a month's facts, events and noted configurations into the lines of a plain text list.
// writeTextList prints the fact lines first, then the column headings, then one block for each
// night from nightGroups: its heading, its configurations and its events. Instants pass through a
// LocalZone on their way to text, and brokenUnder folds event and configuration lines that are too
// long. The functions keep no state between calls; the zone and the facts are handed down as
// arguments.
constexpr std::array<std::string_view, 7> weekdayNames = {"Sun", "Mon", "Tue", "Wed",
                                                          "Thu", "Fri", "Sat"};

// Formats one or two numbers. A format with a single conversion ignores b, so callers may leave it
// out. The buffer holds 95 characters and the terminator; snprintf cuts off whatever goes beyond
// that, so a longer sentence needs its tail appended by the caller.
std::string printed(const char* format, double a, double b = 0.0) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// An angle as "%5.1f" prints it: std::to_chars in fixed notation at a given
// precision prints as printf does in the "C" locale, rounding and the sign
// of a negative zero included; right-aligned in five columns.
void appendAngle(std::string& out, double deg) {
    constexpr std::size_t width = 5;
    char digits[32];
    const std::to_chars_result printed =
        std::to_chars(digits, digits + sizeof digits, deg, std::chars_format::fixed, 1);
    // std::to_chars writes no terminating null, so the length comes from the returned end pointer.
    const auto length = static_cast<std::size_t>(printed.ptr - digits);
    // 32.1 has four characters and gets one blank, -45.2 has five and gets none. A longer number
    // is kept whole and pushes the columns after it to the right; the test also keeps the unsigned
    // subtraction from wrapping.
    if (length < width) {
        out.append(width - length, ' ');
    }
    out.append(digits, length);
}

std::string localMinute(const LocalZone& zone, UtSeconds t) {
    return formatLocalMinute(zone.toLocal(t));
}

// "18:40:12 CET": the local time of day to the second and the zone's abbreviation.
std::string localClock(const LocalZone& zone, UtSeconds t) {
    const LocalTime local = zone.toLocal(t);
    // Flooring to days rounds towards the past, so the remainder is a time of day from 00:00:00
    // up, for dates before 1970 as well.
    const std::chrono::hh_mm_ss clock{local.wall -
                                      std::chrono::floor<std::chrono::days>(local.wall)};
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d %s", static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), local.abbreviation.c_str());
    return text;
}

// "2026-12-19 18:40:12 CET".
std::string localClockDate(const LocalZone& zone, UtSeconds t) {
    // The first 11 characters are the date and the blank after it, "2026-12-19 ". This relies on
    // formatLocalMinute starting with a ten-character date; the clock with seconds then takes the
    // place of its minutes.
    return formatLocalMinute(zone.toLocal(t)).substr(0, 11) + localClock(zone, t);
}

// "Sat 2026-12-19".
std::string nightDate(std::chrono::sys_days evening) {
    const std::chrono::year_month_day date{evening};
    const std::chrono::weekday weekday{evening};
    char text[32];
    // c_encoding counts from 0 for Sunday to 6 for Saturday, which is the order of weekdayNames.
    // The name is copied into a std::string because %s needs a terminated string, which a
    // string_view does not promise.
    std::snprintf(text, sizeof text, "%s %04d-%02u-%02u",
                  std::string(weekdayNames[weekday.c_encoding()]).c_str(),
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return text;
}

// The marks tell the reader that an end of the window is the edge of the list and not a change in
// visibility.
std::string windowText(const ObservingWindow& w, const LocalZone& zone) {
    return localClock(zone, w.begin) + (w.cutAtMonthStart ? " (list's start)" : "") + " to " +
           localClock(zone, w.end) + (w.cutAtMonthEnd ? " (list's end)" : "");
}

// The night's heading, and a line more for each further window.
std::vector<std::string> nightHeading(const NightGroup& night, bool withSite,
                                      const LocalZone& zone) {
    std::string heading = "Night of " + nightDate(night.evening);
    if (!withSite) {
        return {heading};
    }
    if (night.windows.empty()) {
        return {heading + ": Jupiter cannot be seen"};
    }
    const std::string first = "seen " + windowText(night.windows.front(), zone);
    std::vector<std::string> lines;
    // The 2 stands for the ": " between the parts. An uncut window in a zone such as CET takes 23
    // + 2 + 33 = 58 columns and stays on one line; cut at both ends it gains 15 + 13, makes 86 and
    // goes below the heading at a width of 80.
    if (heading.size() + 2 + first.size() <= textListWidth) {
        lines.push_back(heading + ": " + first);
    } else {
        lines.push_back(heading + ":");
        lines.push_back("  " + first);
    }
    // The loop starts at 1 because the first window is already in the heading.
    for (std::size_t i = 1; i < night.windows.size(); ++i) {
        lines.push_back("  and " + windowText(night.windows[i], zone));
    }
    return lines;
}

// The lead and the text within the list's width, the text broken at blanks
// (or, without one, where the line is full) and each further line indented
// by `indent` columns; without a line end after the last.
std::string brokenUnder(const std::string& lead, const std::string& text, std::size_t indent) {
    std::string line = lead;
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        // What is left of the line after the lead or the indent. Both must be shorter than
        // textListWidth, since the subtraction is unsigned.
        const std::size_t room = textListWidth - line.size();
        std::size_t cut = text.size();
        if (text.size() - at > room) {
            // The search starts at at + room, one past the last character that fits, because a
            // blank there is dropped and the words before it fill the line exactly. With a lead of
            // 2 and a width of 80, a blank at index 78 ends a line of 80 columns.
            cut = text.rfind(' ', at + room);
            // A blank at or before `at` would give an empty piece and no progress, so the word is
            // split where the line is full.
            if (cut == std::string::npos || cut <= at) {
                cut = at + room;
            }
        }
        line += text.substr(at, cut - at);
        // The blank at the break is dropped, so the next line starts with a word; a split word
        // loses nothing.
        at = cut < text.size() && text[cut] == ' ' ? cut + 1 : cut;
        // The line is flushed only when text remains. The last one is returned without a line end,
        // and an empty text gives the lead alone.
        if (at < text.size()) {
            out += line + '\n';
            line = std::string(indent, ' ');
        }
    }
    return out + line;
}

// "  00:21:08   32.1  241.3  -45.2  yes  Europa begins to cross Jupiter",
// the angles and "yes"/"no" only with a site.
std::string eventText(const ListedEvent& e, const LocalZone& zone) {
    std::string clock = localClock(zone, e.ut);
    clock.resize(8);  // the time of day; the zone's abbreviation is in the heading
    const std::string sentence = listedSentence(e);
    // "  %-8s  " and, with a site, "%5.1f  %5.1f  %5.1f  %-3s  ".
    const std::string_view time(clock.c_str());
    std::string lead = "  ";
    lead += time;
    // The test keeps 8 - time.size() from wrapping round, as both are unsigned.
    lead.append(time.size() < 8 ? 8 - time.size() : 0, ' ');
    lead += "  ";
    if (e.site) {
        for (const double deg :
             {e.site->jupiterAltitudeDeg, e.site->jupiterAzimuthDeg, e.site->sunAltitudeDeg}) {
            appendAngle(lead, deg);
            lead += "  ";
        }
        // Both words fill five columns, so the sentence starts after 2 + 8 + 2 + 3 x 7 + 5 = 38
        // columns with a site, and after 12 without one.
        lead += e.site->visible ? "yes  " : "no   ";
    }
    // A sentence too long for the line (a Great Red Spot transit with its
    // longitude) goes on under its own column.
    return brokenUnder(lead, sentence, lead.size());
}

// "  Double shadow transit 12:10:13 to 12:14:05 (0:03:52): Io Europa",
// broken at blanks onto lines indented by four.
std::string configurationText(const NotedConfiguration& noted, const LocalZone& zone) {
    return brokenUnder("  ", notedConfigurationText(noted, zone), 4);
}

// The column headings, aligned with eventText's columns.
std::string columnHeadings(bool withSite) {
    // The widths must follow those in eventText: 2 + 8 + 2 + 3 x 7 + 5 = 38 columns stand before
    // "Event" with a site. Unlike the event and configuration texts, the result ends with its own
    // line end.
    char text[160];
    if (withSite) {
        std::snprintf(text, sizeof text, "  %-8s  %5s  %5s  %5s  %-3s  %s\n  %-8s  %5s  %5s  %5s\n",
                      "Local", "Jup", "Jup", "Sun", "Vis", "Event", "time", "alt", "az", "alt");
    } else {
        std::snprintf(text, sizeof text, "  %-8s  %s\n", "Local", "Event");
    }
    return text;
}

}  // namespace

std::string notedConfigurationText(const NotedConfiguration& noted, const LocalZone& zone) {
    std::string text = noted.title;
    if (!text.empty()) {
        // std::toupper is defined only for unsigned char values and EOF, so a negative char has to
        // be converted first.
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    // Eight characters keep the time of day and drop the zone's abbreviation.
    const auto clock = [&](UtSeconds t) { return localClock(zone, t).substr(0, 8); };
    // The difference is split as seconds: 12:10:13 to 12:14:05 is 232, printed as 0:03:52. Hours
    // are not carried into days.
    const long total = static_cast<long>((noted.end - noted.begin).count());
    char duration[32];
    std::snprintf(duration, sizeof duration, " (%ld:%02ld:%02ld)", total / 3600, total / 60 % 60,
                  total % 60);
    text += " " + clock(noted.begin) + (noted.cutAtSpanStart ? " (list's start)" : "") + " to " +
            clock(noted.end) + (noted.cutAtSpanEnd ? " (list's end)" : "") + duration;
    return noted.satellites.empty() ? text : text + ": " + noted.satellites;
}

std::vector<std::string> monthFactLines(const MonthFacts& facts, const LocalZone& zone) {
    std::vector<std::string> lines;
    // A named span replaces the month and year. Otherwise month must be 1 to 12, as it indexes
    // monthNames from 0.
    const std::string span =
        !facts.spanName.empty()
            ? facts.spanName
            : std::string(monthNames[static_cast<std::size_t>(facts.month - 1)]) + " " +
                  std::to_string(facts.year) + " (UT month)";
    const std::string title = "Jupiter's satellites, " + span + ", " + facts.mode + " mode";
    if (title.size() <= textListWidth) {
        lines.push_back(title);
    } else {
        lines.push_back("Jupiter's satellites, " + span + ",");
        lines.push_back("  " + facts.mode + " mode");
    }
    if (!facts.modelHeading.empty()) {
        lines.push_back("Model: " + facts.modelHeading);
    }
    lines.push_back("Site: " + (facts.site ? facts.site->describe()
                                           : std::string("none (no altitudes or visibility)")));
    // The line needs both ends; with only one set it is left out.
    if (facts.spanBegin && facts.spanEnd) {
        lines.push_back("From " + localClockDate(zone, *facts.spanBegin) + " to " +
                        localClockDate(zone, *facts.spanEnd) + ", the end excluded");
    }
    lines.push_back("Times: local, in the time zone " + zone.name());
    lines.push_back(printed("Visible: Sun at or below %.1f deg, Jupiter at or above %.1f deg",
                            facts.limits.sunBelowDeg, facts.limits.jupiterAboveDeg) +
                    " (no refraction)");
    lines.push_back(printed("Jupiter's elongation from the Sun: %.1f deg at the start, %.1f deg",
                            facts.elongationStartDeg, facts.elongationEndDeg) +
                    " at the end");
    lines.push_back(
        printed("  (%.1f to %.1f deg)", facts.elongationMinDeg, facts.elongationMaxDeg));
    if (facts.nearSun) {
        const SunProximity& near = *facts.nearSun;
        lines.push_back(printed("Jupiter within %.0f deg of the Sun", nearSunDeg) + " from " +
                        localMinute(zone, near.first) + " to " + localMinute(zone, near.last) +
                        ",");
        lines.push_back(printed("  closest %.1f deg", near.closestDeg) + " at " +
                        localMinute(zone, near.closestAt) + ": events then are lost in twilight");
    } else {
        // A named span need not be a month, hence the other wording.
        lines.push_back(printed("Jupiter is more than %.0f deg from the Sun ", nearSunDeg) +
                        (facts.spanName.empty() ? "all month" : "throughout"));
    }
    if (facts.grsLongitude) {
        lines.push_back("Great Red Spot: " + *facts.grsLongitude);
    }
    return lines;
}

// Without a site the result is empty, without even the heading; with a site but no windows it says
// so. Times here are to the minute, while the night headings give seconds.
std::vector<std::string> windowLines(const MonthFacts& facts, const LocalZone& zone) {
    std::vector<std::string> lines;
    if (!facts.site) {
        return lines;
    }
    lines.push_back("Observing windows (local time):");
    if (facts.windows.empty()) {
        lines.push_back(facts.spanName.empty() ? "  none this month" : "  none");
    }
    for (const ObservingWindow& w : facts.windows) {
        lines.push_back("  " + localMinute(zone, w.begin) + " to " + localMinute(zone, w.end) +
                        (w.cutAtMonthStart ? ", from the list's start" : "") +
                        (w.cutAtMonthEnd ? ", to the list's end" : ""));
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
            << (facts.site ? ", when seen" : "") << " (local time):\n";
        if (facts.spotWithShadows.empty()) {
            out << "  never this month\n";
        }
        for (const MonthFacts::SpotWithShadow& both : facts.spotWithShadows) {
            out << "  " << localMinute(zone, both.begin) << " to " << localMinute(zone, both.end)
                << ", " << satelliteName(both.satellite) << "'s shadow\n";
        }
    }
    if (facts.site) {
        out << "Angles in degrees: Jupiter's altitude and azimuth (from north through east)\n"
               "and the Sun's altitude; Vis: whether the event can be seen from the site\n";
    }
    // The headings go by facts.site but eventText goes by each event's own site, so the columns
    // line up only when events carry a site exactly when the facts do.
    out << '\n' << columnHeadings(facts.site.has_value());
    for (const NightGroup& night : nightGroups(events, facts.windows, zone, facts.configurations)) {
        out << '\n';
        for (const std::string& line : nightHeading(night, facts.site.has_value(), zone)) {
            out << line << '\n';
        }
        // Configurations come before the night's events, whatever their times. Both texts may span
        // several lines and lack a final line end, which is added here.
        for (const NotedConfiguration& noted : night.configurations) {
            out << configurationText(noted, zone) << '\n';
        }
        for (const ListedEvent& e : night.events) {
            out << eventText(e, zone) << '\n';
        }
    }
}

}  // namespace vantrel::observe
