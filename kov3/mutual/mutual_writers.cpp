// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV and text tables of mutual events.
#include "kov3/mutual/mutual_writers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ephem/civil_time.hpp"

namespace vantrel {
namespace {

// Renders mutual events as CSV or as aligned text from one shared list of columns. Each column
// pairs a name with a function that makes an event's cell, so both writers stay independent of
// what the columns hold. A value that does not apply is an empty string, which the CSV keeps empty
// and the text table shows as a dash.
std::string optionalTime(const std::optional<double>& jd) { return jd ? isoUtcText(*jd) : ""; }

// The semicolon keeps several words inside one CSV field, as the comma separates columns: two
// words a and b give a;b, and an empty list gives an empty field.
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words) {
        if (!text.empty())
            text += ';';
        text += w;
    }
    return text;
}

}  // namespace

// The result is cut at 63 characters by the buffer; 0.9126 with 3 decimals gives 0.913.
std::string fixedDecimals(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::vector<MutualColumn> mutualColumns() {
    // Umbral times are shown only for eclipses that reach the umbra. The lambdas below capture
    // this one by value because they outlive the call.
    const auto umbral = [](const MutualEvent& e) {
        return e.kind == MutualKind::Eclipse && e.type != MutualType::Penumbral;
    };
    return {
        {"begin_utc", [](const MutualEvent& e) { return isoUtcText(e.begin); }},
        {"maximum_utc", [](const MutualEvent& e) { return isoUtcText(e.maximum); }},
        {"end_utc", [](const MutualEvent& e) { return isoUtcText(e.end); }},
        {"umbra_begin_utc",
         [umbral](const MutualEvent& e) { return umbral(e) ? optionalTime(e.umbraBegin) : ""; }},
        {"umbra_end_utc",
         [umbral](const MutualEvent& e) { return umbral(e) ? optionalTime(e.umbraEnd) : ""; }},
        {"event", [](const MutualEvent& e) { return eventCode(e); }},
        {"type", [](const MutualEvent& e) { return std::string(1, typeLetter(e.type)); }},
        {"magnitude", [](const MutualEvent& e) { return fixedDecimals(e.magnitude, 3); }},
        {"flux_drop", [](const MutualEvent& e) { return fixedDecimals(e.lightLost, 3); }},
        {"separation_arcsec",
         [](const MutualEvent& e) { return fixedDecimals(e.separationArcsec, 3); }},
        {"jupiter_distance_radii",
         [](const MutualEvent& e) { return fixedDecimals(e.jupiterDistanceRadii, 2); }},
        {"flags", [](const MutualEvent& e) { return joined(flagWords(e)); }},
        {"second_minimum_utc", [](const MutualEvent& e) { return optionalTime(e.secondMinimum); }},
        {"second_flux_drop",
         [](const MutualEvent& e) {
             // The cell stays empty without a second minimum, so that it cannot be taken for a
             // measured drop of 0.000.
             return e.secondMinimum ? fixedDecimals(e.secondLightLost, 3) : std::string();
         }},
    };
}

// Cells are written without quoting, so a column's name or text must hold no comma or line break.
// Without events only the header is written.
void writeMutualCsv(std::ostream& out, const std::vector<MutualEvent>& events,
                    const std::vector<MutualColumn>& columns) {
    for (std::size_t c = 0; c < columns.size(); ++c)
        out << (c ? "," : "") << columns[c].name;
    out << '\n';
    for (const MutualEvent& e : events) {
        for (std::size_t c = 0; c < columns.size(); ++c)
            out << (c ? "," : "") << columns[c].text(e);
        out << '\n';
    }
}

// Works in two passes, since no line can be padded until the widest cell of each column is known.
void writeMutualText(std::ostream& out, const std::vector<MutualEvent>& events,
                     const std::vector<MutualColumn>& columns) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::size_t> widths;
    for (const MutualColumn& column : columns)
        widths.push_back(column.name.size());
    for (const MutualEvent& e : events) {
        std::vector<std::string> row;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            std::string text = columns[c].text(e);
            if (text.empty())
                text.push_back('-');
            // The width must be taken before the move below, which gives the text away.
            widths[c] = std::max(widths[c], text.size());
            row.push_back(std::move(text));
        }
        rows.push_back(std::move(row));
    }
    // Pads each cell but the last to its column's width plus two spaces: an entry of 3 in a width
    // of 5 gets 4. The widths cover the names and all cells, so the unsigned subtraction cannot
    // wrap.
    const auto line = [&](const auto& cell) {
        std::string text;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string entry = cell(c);
            text += entry;
            if (c + 1 < columns.size())
                text += std::string(widths[c] - entry.size() + 2, ' ');
        }
        out << text << '\n';
    };
    line([&](std::size_t c) { return columns[c].name; });
    for (const auto& row : rows)
        line([&](std::size_t c) { return row[c]; });
}

}  // namespace vantrel
