// SPDX-License-Identifier: GPL-3.0-or-later
// Plain-text report of a month: counts, unmatched events, timing tables.
#include "validate/month_report.hpp"

#include <cstdio>

#include "validate/event_codes.hpp"

namespace vantrel {
namespace {

// Formats a finished month comparison as plain text; nothing is matched or judged again here.
// Events and reference changes go through the same text helpers, so their lines look alike. For
// the timing table, the differences of the matched pairs are picked out by satellite or by kind,
// summarized, and printed one row per group. The header and the rows hold their column widths
// separately, so the two must be changed together.
std::string eventText(const TimedEvent& e) {
    return formatInstant(e.jdUT) + "  " + std::string(satelliteName(e.satellite)) + " " +
           std::string(eventCodeText(e.code));
}

// The held-back mark is added here because a TimedEvent has no field for it.
std::string changeText(const StateChange& c) {
    return eventText({c.satellite, {c.state, c.begins}, c.jdUT, 0}) +
           (c.heldBack ? " (held back)" : "");
}

void writeUnmatched(std::ostream& out, const std::string& heading,
                    const std::vector<UnmatchedEvent>& list) {
    out << heading << ": " << list.size() << "\n";
    for (const UnmatchedEvent& u : list)
        out << "  " << eventText(u.event)
            << (u.event.line > 0 ? "  line " + std::to_string(u.event.line) : "")
            << (u.explained ? "  explained: a related reference change lies within 3 minutes"
                            : "  UNEXPLAINED: no reference change within 3 minutes")
            << "\n";
}

}  // namespace

std::vector<double> matchedDifferences(const std::vector<EventPair>& pairs) {
    std::vector<double> d;
    for (const EventPair& p : pairs)
        d.push_back(p.differenceSeconds);
    return d;
}

// Looks at the second event of the pair only, since matching pairs events of the same satellite
// and code.
std::vector<double> matchedDifferencesOfSatellite(const std::vector<EventPair>& pairs,
                                                  int satellite) {
    std::vector<double> d;
    for (const EventPair& p : pairs)
        if (p.second.satellite == satellite)
            d.push_back(p.differenceSeconds);
    return d;
}

std::vector<double> matchedDifferencesOfCode(const std::vector<EventPair>& pairs, int codeIndex) {
    std::vector<double> d;
    for (const EventPair& p : pairs)
        if (eventCodeIndex(p.second.code) == codeIndex)
            d.push_back(p.differenceSeconds);
    return d;
}

void writeTimingHeader(std::ostream& out) {
    out << "  group        count  median     min     max   worst  <=60s  <=120s  [0,60)\n";
}

// The shares are fractions from 0 to 1, so 0.975 prints as 97.5%. A label over ten characters
// pushes its row out of line with the header, and snprintf cuts a row that would not fit the
// buffer.
void writeTimingRow(std::ostream& out, const std::string& label, const TimingSummary& s) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "  %-10s %7d %7.1f %7.1f %7.1f %7.1f %5.1f%% %6.1f%% %6.1f%%\n", label.c_str(),
                  s.count, s.median, s.minimum, s.maximum, s.worstAbsolute, 100 * s.within60,
                  100 * s.within120, 100 * s.firstMinute);
    out << line;
}

void writeMonthReport(std::ostream& out, const std::string& title, const MonthComparison& c) {
    char share[32];
    // A month without events prints 100.0%, because matchedShare returns 1 for it.
    std::snprintf(share, sizeof share, "%.1f%%", 100 * c.matchedShare());
    out << title << "\n"
        << "Table events: " << c.tableEvents
        << "   reference events (counted range): " << c.referenceEvents
        << "   matched within 3 min: " << c.matched.size() << " (" << share << " of all events)\n";
    writeUnmatched(out, "In the table only", c.extra);
    writeUnmatched(out, "In the reference only", c.missing);
    out << "Hold-back pairs within one minute (listed, not failed): " << c.holdBackPairs.size()
        << "\n";
    for (const HoldBackPair& p : c.holdBackPairs)
        out << "  " << changeText(p.first) << "  /  " << changeText(p.second) << "\n";
    out << "Timing, table minute - reference instant, seconds:\n";
    writeTimingHeader(out);
    // Groups without pairs still get a row, with count 0 and zero figures, so the table has the
    // same rows every month.
    for (int s = 1; s <= 4; ++s)
        writeTimingRow(out, std::string(satelliteName(s)),
                       summarizeTiming(matchedDifferencesOfSatellite(c.matched, s)));
    // These rows split the same pairs a second time, now by kind, so their counts add up to that
    // of the last row and must not be added to those of the satellites.
    for (int k = 0; k < eventCodeCount; ++k)
        writeTimingRow(out, std::string(eventCodeText(eventCodeAt(k))),
                       summarizeTiming(matchedDifferencesOfCode(c.matched, k)));
    writeTimingRow(out, "all", summarizeTiming(matchedDifferences(c.matched)));
}

}  // namespace vantrel
