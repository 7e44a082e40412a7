// SPDX-License-Identifier: GPL-3.0-or-later
// The mutual events as a CSV file and as a plain aligned text table.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "kov3/mutual/mutual_event.hpp"

namespace vantrel {

// One column of the tables: its name in the header and its text for one event. A caller
// adds columns by appending to the list of mutualColumns().
struct MutualColumn {
    std::string name;
    std::function<std::string(const MutualEvent&)> text;
};

// The standard columns, in this order:
// begin_utc,maximum_utc,end_utc,umbra_begin_utc,umbra_end_utc,event,type,magnitude,
// flux_drop,separation_arcsec,jupiter_distance_radii,flags,second_minimum_utc,
// second_flux_drop
// Times as YYYY-MM-DDTHH:MM:SSZ rounded to the nearest second; the umbra columns empty for
// occultations and type Q; magnitude and flux drop (j's own light lost) to three decimals,
// the separation to three, the distance to two; flags joined by ';', empty when none; the
// second minimum's instant and light lost empty for an event with one minimum.
std::vector<MutualColumn> mutualColumns();

// Writes the header line and one line per event, comma-separated (no field holds a comma).
void writeMutualCsv(std::ostream& out, const std::vector<MutualEvent>& events,
                    const std::vector<MutualColumn>& columns = mutualColumns());

// Writes the same columns as a plain text table, each column as wide as its widest entry,
// separated by two spaces, empty entries shown as '-'.
void writeMutualText(std::ostream& out, const std::vector<MutualEvent>& events,
                     const std::vector<MutualColumn>& columns = mutualColumns());

// A number with the given count of decimals, as the lists print it ("%.*f").
std::string fixedDecimals(double value, int decimals);

}  // namespace vantrel
