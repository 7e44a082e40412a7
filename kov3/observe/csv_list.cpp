// SPDX-License-Identifier: GPL-3.0-or-later
// The observer's list as comma-separated values.
#include <cstdio>

#include "kov3/observe/list_writers.hpp"

namespace vantrel::observe {

void writeCsvList(std::ostream& out, const std::vector<ListedEvent>& events, const LocalZone& zone,
                  bool grsColumn) {
    out << csvColumnLine << (grsColumn ? ",grs_longitude_deg" : "") << '\n';
    for (const ListedEvent& e : events) {
        out << formatUtc(e.ut) << ',' << formatLocal(zone.toLocal(e.ut)) << ',';
        if (e.isGrsTransit()) {
            out << listedSatelliteName(e);
        } else {
            out << e.satellite;
        }
        out << ',' << listedEventCode(e) << ',';
        if (e.site) {
            char angles[96];
            std::snprintf(angles, sizeof angles, "%.2f,%.2f,%.2f,%s", e.site->jupiterAltitudeDeg,
                          e.site->jupiterAzimuthDeg, e.site->sunAltitudeDeg,
                          e.site->visible ? "yes" : "no");
            out << angles;
        } else {
            out << ",,,";
        }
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
