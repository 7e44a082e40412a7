// SPDX-License-Identifier: GPL-3.0-or-later
// The list of Jupiter's central meridians through a span of time, as text or
// comma-separated values.
#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "kov3/face/central_meridians.hpp"
#include "kov3/observe/listed_event.hpp"
#include "kov3/observe/local_zone.hpp"

namespace vantrel::face {

// One row: the instant and the three meridians, with what the site sees of
// Jupiter and the Sun then when the list has a site.
struct MeridianRow {
    observe::UtSeconds ut;
    CentralMeridians meridians;
    std::optional<observe::SiteView> site;
};

// The instants from, from + step, ... up to and including to (when it falls
// on a step). Given step > 0 and from <= to.
std::vector<observe::UtSeconds> meridianInstants(observe::UtSeconds from, observe::UtSeconds to,
                                                 std::chrono::seconds step);

// The meridians of the source at each instant.
std::vector<MeridianRow> meridianRows(const MeridianSource& source,
                                      const std::vector<observe::UtSeconds>& instants);

// What the text list's header says.
struct MeridianListFacts {
    observe::UtSeconds from;
    observe::UtSeconds to;
    std::chrono::seconds step;
    std::string model;                // the source's modelName()
    std::optional<std::string> site;  // "48.853 N, 2.350 E, 35 m" when the list has one
    bool visibleOnly = false;
};

// The CSV column line: utc,local,cm1_deg,cm2_deg,cm3_deg.
inline constexpr const char* meridianCsvColumns = "utc,local,cm1_deg,cm2_deg,cm3_deg";

// The text list: a header naming the span, step, model, zone and site, then
// one line per row (UTC, local time, the three meridians to 0.001 deg, and
// Jupiter's and the Sun's altitudes where there is a site).
void writeMeridianText(std::ostream& out, const MeridianListFacts& facts,
                       const std::vector<MeridianRow>& rows, const observe::LocalZone& zone);

// The CSV list: the column line, then one line per row, meridians to 0.001
// deg.
void writeMeridianCsv(std::ostream& out, const std::vector<MeridianRow>& rows,
                      const observe::LocalZone& zone);

}  // namespace vantrel::face
