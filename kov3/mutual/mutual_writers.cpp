// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV and text tables of mutual events.
#include "kov3/mutual/mutual_writers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vantrel {
namespace {

// JD 2440587.5 is 1970-01-01T00:00:00 UT.
constexpr double unixEpochJD = 2440587.5;

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string optionalTime(const std::optional<double>& jd) { return jd ? utcText(*jd) : ""; }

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

std::string utcText(double jdUT) {
    const long long seconds = std::llround((jdUT - unixEpochJD) * 86400.0);
    long long days = seconds / 86400;
    long long inDay = seconds % 86400;
    if (inDay < 0) {
        inDay += 86400;
        --days;
    }
    // Civil date from days since 1970-01-01 (proleptic Gregorian), in eras of 400 years.
    const long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char text[128];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ", year, month, day,
                  inDay / 3600, inDay / 60 % 60, inDay % 60);
    return text;
}

std::vector<MutualColumn> mutualColumns() {
    const auto umbral = [](const MutualEvent& e) {
        return e.kind == MutualKind::Eclipse && e.type != MutualType::Penumbral;
    };
    return {
        {"begin_utc", [](const MutualEvent& e) { return utcText(e.begin); }},
        {"maximum_utc", [](const MutualEvent& e) { return utcText(e.maximum); }},
        {"end_utc", [](const MutualEvent& e) { return utcText(e.end); }},
        {"umbra_begin_utc",
         [umbral](const MutualEvent& e) { return umbral(e) ? optionalTime(e.umbraBegin) : ""; }},
        {"umbra_end_utc",
         [umbral](const MutualEvent& e) { return umbral(e) ? optionalTime(e.umbraEnd) : ""; }},
        {"event", [](const MutualEvent& e) { return eventCode(e); }},
        {"type", [](const MutualEvent& e) { return std::string(1, typeLetter(e.type)); }},
        {"magnitude", [](const MutualEvent& e) { return fixed(e.magnitude, 3); }},
        {"flux_drop", [](const MutualEvent& e) { return fixed(e.lightLost, 3); }},
        {"separation_arcsec", [](const MutualEvent& e) { return fixed(e.separationArcsec, 3); }},
        {"jupiter_distance_radii",
         [](const MutualEvent& e) { return fixed(e.jupiterDistanceRadii, 2); }},
        {"flags", [](const MutualEvent& e) { return joined(flagWords(e)); }},
        {"second_minimum_utc", [](const MutualEvent& e) { return optionalTime(e.secondMinimum); }},
        {"second_flux_drop",
         [](const MutualEvent& e) {
             return e.secondMinimum ? fixed(e.secondLightLost, 3) : std::string();
         }},
    };
}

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
            widths[c] = std::max(widths[c], text.size());
            row.push_back(std::move(text));
        }
        rows.push_back(std::move(row));
    }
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
