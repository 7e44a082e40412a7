// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/face/meridian_list.hpp"

#include <cstdio>
#include <string_view>

namespace vantrel::face {
namespace {

using observe::formatLocal;
using observe::formatUtc;

// A longitude in [0, 360) to 0.001 deg; one that rounds up to 360 is 0.
std::string degrees(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    // The test is on the rounded text, since a value below 360 can still print as 360: 359.9996
    // becomes "360.000" and is written "0.000", while 359.9994 stays "359.999".
    if (std::string_view(text) == "360.000") {
        return "0.000";
    }
    return text;
}

// Picks the largest unit that divides the step exactly, so nothing is rounded: 7200 s gives "2 h",
// 5400 s gives "90 min" and 90 s stays "90 s".
std::string stepText(std::chrono::seconds step) {
    const long s = static_cast<long>(step.count());
    if (s % 3600 == 0)
        return std::to_string(s / 3600) + " h";
    if (s % 60 == 0)
        return std::to_string(s / 60) + " min";
    return std::to_string(s) + " s";
}

}  // namespace

std::vector<observe::UtSeconds> meridianInstants(observe::UtSeconds from, observe::UtSeconds to,
                                                 std::chrono::seconds step) {
    std::vector<observe::UtSeconds> instants;
    // A step of zero would never end the loop. The end is included only when a step lands on it:
    // 0:00 to 1:00 by 25 min gives 0:00, 0:25 and 0:50.
    for (observe::UtSeconds t = from; t <= to; t += step) {
        instants.push_back(t);
    }
    return instants;
}

std::vector<MeridianRow> meridianRows(const MeridianSource& source,
                                      const std::vector<observe::UtSeconds>& instants) {
    std::vector<MeridianRow> rows;
    rows.reserve(instants.size());
    for (const observe::UtSeconds t : instants) {
        // The site view starts empty, and a row left so is printed without altitudes.
        rows.push_back({t, source.at(observe::julianDay(t)), std::nullopt});
    }
    return rows;
}

void writeMeridianText(std::ostream& out, const MeridianListFacts& facts,
                       const std::vector<MeridianRow>& rows, const observe::LocalZone& zone) {
    out << "Central meridians of Jupiter seen from the Earth's centre, " << formatUtc(facts.from)
        << " to " << formatUtc(facts.to) << ", every " << stepText(facts.step) << "\n";
    // These rates are fixed text, not read from primeMeridians, so a change to that table must be
    // repeated here.
    out << "Longitudes in degrees, measured westward, in System I (877.900 deg/day), II "
           "(870.270) and III (1965.0, 870.536)\n";
    out << "Positions: " << facts.model << "\n";
    out << "Local time: " << zone.name() << "\n";
    if (facts.site) {
        out << "Site: " << *facts.site
            << (facts.visibleOnly ? "; only the instants when Jupiter can be seen" : "") << "\n";
    }
    out << "\nUTC                   Local                        System I  System II  System III";
    // The headings depend on facts.site but the figures on each row's own site, so the caller must
    // set both together to keep the columns matched.
    out << (facts.site ? "  Jupiter alt  Sun alt" : "") << "\n";
    for (const MeridianRow& row : rows) {
        char line[160];
        std::snprintf(line, sizeof line, "%-20s  %-25s  %9s  %9s  %10s", formatUtc(row.ut).c_str(),
                      formatLocal(zone.toLocal(row.ut)).c_str(),
                      degrees(row.meridians.systemIDeg).c_str(),
                      degrees(row.meridians.systemIIDeg).c_str(),
                      degrees(row.meridians.systemIIIDeg).c_str());
        out << line;
        if (row.site) {
            // Reuses the buffer already written out above; the widths 11 and 7 are those of the
            // titles "Jupiter alt" and "Sun alt".
            std::snprintf(line, sizeof line, "  %11.1f  %7.1f", row.site->jupiterAltitudeDeg,
                          row.site->sunAltitudeDeg);
            out << line;
        }
        out << "\n";
    }
}

void writeMeridianCsv(std::ostream& out, const std::vector<MeridianRow>& rows,
                      const observe::LocalZone& zone) {
    out << meridianCsvColumns << '\n';
    for (const MeridianRow& row : rows) {
        // Shares degrees() with the text list, so both round and wrap alike. A row's site view is
        // not written here, even when it is set.
        out << formatUtc(row.ut) << ',' << formatLocal(zone.toLocal(row.ut)) << ','
            << degrees(row.meridians.systemIDeg) << ',' << degrees(row.meridians.systemIIDeg) << ','
            << degrees(row.meridians.systemIIIDeg) << '\n';
    }
}

}  // namespace vantrel::face
