// SPDX-License-Identifier: GPL-3.0-or-later
// Reading an observed light curve: the header's columns, the times and the fluxes.
#include "kov3/mutual/observed_curve.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "ephem/civil_time.hpp"

namespace vantrel {
namespace {

// Reads a light curve from comma-separated text into points of Julian Day, flux and line number.
// readObservedCurve loads the whole file and hands it to parseObservedCurve, which takes the first
// line with content as the header and reads the later ones by the column places found there. The
// helpers for numbers and times return nothing on bad input, and their callers turn that into an
// ObservedCurveError naming the file and, where there is one, the line.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// getline yields no field after a final comma, so that one is added by hand: "1,2," gives three
// fields, the last empty. Without it a row with a missing last value would be reported with the
// wrong count.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ','))
        out.push_back(trimmed(field));
    if (!line.empty() && line.back() == ',')
        out.emplace_back();
    return out;
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The whole text must be one finite number: "0.9x" fails because reading stops before the end, and
// "nan" or "inf" is refused after being read. from_chars ignores the locale and accepts neither
// leading spaces nor a plus sign.
std::optional<double> number(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The month must already be known to lie in 1 to 12, as it indexes the table. February 2000 has 29
// days by the 400-year rule, February 2100 has 28.
bool daysInMonthHold(int year, int month, int day) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= lengths[month - 1] + (month == 2 && leap ? 1 : 0);
}

// YYYY-MM-DDTHH:MM:SS[.fff][Z], T or a space between the date and the time.
std::optional<double> isoJD(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, used = 0;
    char separator = 0;
    // %n does not count among the six conversions and is reached only after the second colon
    // matches. For "2026-12-24T18:01" the count is 6 but used stays 0, so the text is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%n", &year, &month, &day, &separator, &hour,
                    &minute, &used) != 6 ||
        used == 0 || (separator != 'T' && separator != 't' && separator != ' '))
        return std::nullopt;
    // What follows the minutes' colon is the seconds, perhaps with a Z: "05.5Z" leaves "05.5".
    std::string rest = text.substr(static_cast<std::size_t>(used));
    if (!rest.empty() && (rest.back() == 'Z' || rest.back() == 'z'))
        rest.pop_back();
    const std::optional<double> second = number(rest);
    // The first two tests refuse a lone digit and a sign before the seconds. Seconds up to but not
    // including 61 let a leap second through. The month's range is tested before daysInMonthHold,
    // which relies on it.
    if (rest.size() < 2 || !std::isdigit(static_cast<unsigned char>(rest[0])) || !second ||
        *second < 0 || *second >= 61 || month < 1 || month > 12 || day < 1 ||
        !daysInMonthHold(year, month, day) || hour > 23 || minute > 59)
        return std::nullopt;
    return civilToJD(year, month, day, hour, minute, *second);
}

// Places of the values within a row, counted from 0. A header that passes headerColumns has
// exactly one time and one flux column, so count is then 2.
struct Columns {
    std::size_t time = 0;
    std::size_t flux = 0;
    bool julianDay = false;
    std::size_t count = 0;
};

Columns headerColumns(const std::string& where, const std::string& line) {
    const std::vector<std::string> names = fields(line);
    std::optional<std::size_t> time, flux;
    Columns columns;
    for (std::size_t n = 0; n < names.size(); ++n) {
        const std::string name = lowered(names[n]);
        // A numeric name means the values began without a header, which deserves a clearer message
        // than an unknown column.
        if (number(name))
            throw ObservedCurveError(where +
                                     ": no header line: expected the column names "
                                     "(utc or jd, and flux) before the values");
        // Once a time column is set, another falls through to the error below: "utc,jd,flux" fails
        // at jd.
        if ((name == "utc" || name == "jd") && !time) {
            time = n;
            columns.julianDay = name == "jd";
        } else if (name == "flux" && !flux) {
            flux = n;
        } else {
            throw ObservedCurveError(where + ": column '" + names[n] +
                                     "' is unknown or repeated: expected one time column, "
                                     "utc or jd, and one flux column");
        }
    }
    if (!time || !flux)
        throw ObservedCurveError(where +
                                 ": the header needs a time column (utc or jd) and a "
                                 "flux column");
    columns.time = *time;
    columns.flux = *flux;
    columns.count = names.size();
    return columns;
}

}  // namespace

// Points keep the order of the lines, without sorting or removing duplicates. A header with no
// rows gives an empty list, not an error.
std::vector<ObservedPoint> parseObservedCurve(const std::string& fileName,
                                              const std::string& text) {
    std::istringstream in(text);
    std::string raw;
    std::optional<Columns> columns;
    std::vector<ObservedPoint> points;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the numbers in messages and points match the file.
        ++lineNumber;
        // A # starts a comment anywhere in a line; without one, find gives npos and the whole line
        // is kept. Trimming also drops the carriage return of a CRLF line end.
        const std::string line = trimmed(raw.substr(0, raw.find('#')));
        if (line.empty())
            continue;
        const std::string where = fileName + ":" + std::to_string(lineNumber);
        if (!columns) {
            columns = headerColumns(where, line);
            continue;
        }
        const std::vector<std::string> values = fields(line);
        // This check must come before the values are indexed by the header's places.
        if (values.size() != columns->count)
            throw ObservedCurveError(where + ": " + std::to_string(values.size()) +
                                     " values where the header names " +
                                     std::to_string(columns->count) + " columns");
        const std::string& timeText = values[columns->time];
        const std::optional<double> jd = columns->julianDay ? number(timeText) : isoJD(timeText);
        if (!jd)
            throw ObservedCurveError(where + ": unreadable time '" + timeText + "': expected " +
                                     (columns->julianDay
                                          ? "a Julian Day such as 2461399.25"
                                          : "an instant of UTC such as 2026-12-24T18:01:05.5Z"));
        const std::optional<double> flux = number(values[columns->flux]);
        if (!flux)
            throw ObservedCurveError(where + ": unreadable flux '" + values[columns->flux] +
                                     "': expected a number such as 0.912");
        points.push_back({*jd, *flux, lineNumber});
    }
    if (!columns)
        throw ObservedCurveError(fileName +
                                 ": no header line: expected the column names (utc "
                                 "or jd, and flux) and a line per measure");
    return points;
}

std::vector<ObservedPoint> readObservedCurve(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw ObservedCurveError(path + ": cannot be read: check the name and the permissions");
    std::ostringstream text;
    // An empty file sets the fail state of the string stream, not of the file, so it passes the
    // test below and the parser reports the missing header.
    text << file.rdbuf();
    if (file.bad())
        throw ObservedCurveError(path + ": reading failed");
    return parseObservedCurve(path, text.str());
}

}  // namespace vantrel
