// SPDX-License-Identifier: GPL-3.0-or-later
// The observer's list as comma-separated values.
#include <cstdio>

#include "kov3/observe/list_writers.hpp"

namespace vantrel::observe {

namespace {

// A field as RFC 4180 writes it: in double quotes, with its quotes doubled,
// when it holds a comma, a quote or a line end; as it is otherwise.
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

}  // namespace

void writeCsvList(std::ostream& out, const std::vector<ListedEvent>& events, const LocalZone& zone,
                  bool grsColumn) {
    out << csvColumnLine << (grsColumn ? ",grs_longitude_deg" : "") << '\n';
    for (const ListedEvent& e : events) {
        out << formatUtc(e.ut) << ',' << formatLocal(zone.toLocal(e.ut)) << ','
            << listedSatelliteName(e) << ',' << listedEventCode(e) << ',';
        if (e.site) {
            char angles[96];
            std::snprintf(angles, sizeof angles, "%.2f,%.2f,%.2f,%s", e.site->jupiterAltitudeDeg,
                          e.site->jupiterAzimuthDeg, e.site->sunAltitudeDeg,
                          e.site->visible ? "yes" : "no");
            out << angles;
        } else {
            out << ",,,";
        }
        out << ',' << csvField(listedSentence(e));
        if (grsColumn) {
            char longitude[32] = "";
            if (e.isGrsTransit()) {
                std::snprintf(longitude, sizeof longitude, "%.1f", *e.grsLongitudeDeg);
            }
            out << ',' << longitude;
        }
        out << '\n';
    }
}

}  // namespace vantrel::observe
