// SPDX-License-Identifier: GPL-3.0-or-later
// Which longitude of the Great Red Spot a search takes: a table of dated
// longitudes (the shipped one or another), or a longitude given with its
// drift.
#pragma once

#include <optional>
#include <string>

#include "kov3/face/grs_longitude.hpp"
#include "kov3/observe/local_zone.hpp"

namespace vantrel {

// The Great Red Spot's longitude as --grs-longitude gives it: "L" or
// "L@YYYY-MM-DD", L in degrees of System II from 0 to below 360.
struct GivenGrsLongitude {
    double longitudeDeg;
    std::optional<observe::UtSeconds> at;  // 0h UT of the date when given
};

// The choice, as --grs-table FILE, --grs-longitude and --grs-drift give it;
// all unset: the shipped table.
struct GrsChoice {
    std::optional<std::string> table;
    std::optional<GivenGrsLongitude> longitude;
    std::optional<double> driftDegPerMonth;
};

// The spot's longitude by the choice: a given L (fixed from spanStart, or
// drifting at the given drift), L@DATE (drifting at the given drift or else
// at the table's last twelve months), or the table given or the shipped one
// (in dataDirectory, with a trailing '/') with the drift after its last row.
// Throws face::GrsTableError naming the file and the fault.
face::GrsLongitude grsLongitudeFor(const GrsChoice& choice, observe::UtSeconds spanStart,
                                   const std::string& dataDirectory);

}  // namespace vantrel
