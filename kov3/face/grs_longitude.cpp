// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/face/grs_longitude.hpp"

#include "ephem/constants.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vantrel::face {
namespace {

// Supplies the System II longitude of the Great Red Spot for a date, from a table of measurements
// or from one given value with a drift. Text passes through parseGrsTable, which refuses bad rows
// and stores longitudes unwrapped, so they may run past 360 and can be interpolated directly.
// GrsLongitude::at then interpolates or extrapolates and reduces the result to one turn at the
// very end. Interpolation relies on there being at least one row and on strictly rising dates,
// both of which the parser enforces.
constexpr double largestLongitudeDeg = 3600.0;
constexpr double daysPerYear = 365.25;

// The carriage return counts as a blank, so lines ending in CR LF parse like the others. Text made
// up of blanks gives an empty view.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Signs and blanks are refused as well as letters. The sum has no overflow check; dateJD passes at
// most four characters.
std::optional<int> digits(std::string_view text) {
    int value = 0;
    if (text.empty())
        return std::nullopt;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The JD of 0h UT of "YYYY-MM-DD", a real date of the Gregorian calendar.
std::optional<double> dateJD(std::string_view text) {
    // The length is tested first, which keeps the indexing and the substr calls below within the
    // text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = digits(text.substr(0, 4)), month = digits(text.substr(5, 2)),
               day = digits(text.substr(8, 2));
    if (!year || !month || !day)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year),
                                           std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    // Digits alone do not make a date: 2019-02-29 gets this far and is refused here.
    if (!date.ok())
        return std::nullopt;
    return unixEpochJulianDay +
           static_cast<double>(std::chrono::sys_days(date).time_since_epoch().count());
}

std::string dateText(double jdUT) {
    // floor, not truncation, keeps the day right before 1970 as well: a quarter of a day before
    // the epoch gives day -1, 1969-12-31.
    const std::chrono::sys_days day(
        std::chrono::days(static_cast<long>(std::floor(jdUT - unixEpochJulianDay))));
    const std::chrono::year_month_day date(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

double reduced360(double degrees) {
    const double r = std::fmod(degrees, 360.0);
    return r < 0.0 ? r + 360.0 : r;
}

// The unwrapped longitude of the rows at jdUT, linear between rows, the first
// row's before it and the last row's after it.
double interpolated(const std::vector<GrsTableRow>& rows, double jdUT) {
    // Rows must not be empty. These two returns also guard the search below: what is left lies
    // strictly between the first and last dates, so upper_bound finds a row that has another
    // before it. A single row is answered here for any date.
    if (jdUT <= rows.front().jdUT)
        return rows.front().longitudeDeg;
    if (jdUT >= rows.back().jdUT)
        return rows.back().longitudeDeg;
    const auto after = std::upper_bound(rows.begin(), rows.end(), jdUT,
                                        [](double t, const GrsTableRow& r) { return t < r.jdUT; });
    const auto before = after - 1;
    // With 350 degrees on day 0 and 370 on day 10, day 4 gives f = 0.4 and 358 degrees. The
    // divisor is above zero because dates strictly rise.
    const double f = (jdUT - before->jdUT) / (after->jdUT - before->jdUT);
    return before->longitudeDeg + f * (after->longitudeDeg - before->longitudeDeg);
}

// The table's drift over its last twelve months (or its whole span when
// shorter), degrees per month.
double lastYearsDrift(const std::vector<GrsTableRow>& rows) {
    const double last = rows.back().jdUT;
    // A table spanning 100 days is measured over those 100 days; a longer one from exactly 365.25
    // days before its last row, where the longitude is interpolated if no row falls on that date.
    const double start = std::max(rows.front().jdUT, last - daysPerYear);
    // A single row has no span, and dividing by it would give 0 / 0.
    if (last <= start)
        return 0.0;
    return (rows.back().longitudeDeg - interpolated(rows, start)) /
           ((last - start) / daysPerDriftMonth);
}

std::string fixedDecimals(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

std::vector<GrsTableRow> parseGrsTable(std::string_view text, const std::string& name) {
    std::vector<GrsTableRow> rows;
    int lineNumber = 0;
    while (!text.empty()) {
        // When no newline is left, find returns npos and min turns it into the length of the text,
        // so a last line without a line end is still read. The same limit below keeps
        // remove_prefix from going past the end.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        // Counted before blank and comment lines are skipped, so that the number in an error
        // message matches the file.
        ++lineNumber;
        if (line.empty() || line.front() == '#')
            continue;
        const std::string where = name + " line " + std::to_string(lineNumber) + ": ";
        const std::size_t dateEnd = line.find_first_of(" \t");
        const std::optional<double> jd = dateJD(line.substr(0, dateEnd));
        // A line holding just a valid date has no blank after it and is refused here, before
        // dateEnd is used as a position.
        if (!jd || dateEnd == std::string_view::npos) {
            throw GrsTableError(where +
                                "expected a date YYYY-MM-DD, a System II longitude in degrees and "
                                "a source, such as \"2019-01-24 294 M\"");
        }
        const std::string_view rest = trimmed(line.substr(dateEnd));
        const std::size_t valueEnd = std::min(rest.find_first_of(" \t"), rest.size());
        double value = 0.0;
        const char* valueStop = rest.data() + valueEnd;
        const auto [stop, error] = std::from_chars(rest.data(), valueStop, value);
        // The number must fill its whole field, so "294M" is refused. The isfinite test is needed
        // because from_chars also accepts "nan", which would slip through both range comparisons.
        if (valueEnd == 0 || error != std::errc() || stop != valueStop || !std::isfinite(value) ||
            value < 0.0 || value >= largestLongitudeDeg) {
            throw GrsTableError(where + "the longitude " + std::string(rest.substr(0, valueEnd)) +
                                " is not a number of degrees from 0 to below 3600");
        }
        // Equal dates are refused too, since interpolation divides by the time between
        // neighbouring rows.
        if (!rows.empty() && *jd <= rows.back().jdUT) {
            throw GrsTableError(where + "the date " + dateText(*jd) +
                                " is not after the row before (" + dateText(rows.back().jdUT) +
                                ")");
        }
        // With 350 before and 10 read, 340 / 360 rounds to one turn and 370 is stored. Turns add
        // up along the table: after 725, a 10 becomes 730. The first row keeps its value as read.
        if (!rows.empty()) {
            // The nearest turn to the row before: the spot drifts by far less
            // than half a turn between two measurements.
            value += 360.0 * std::round((rows.back().longitudeDeg - value) / 360.0);
        }
        rows.push_back({*jd, value, std::string(trimmed(rest.substr(valueEnd)))});
    }
    if (rows.empty()) {
        throw GrsTableError(name +
                            ": no rows of the Great Red Spot's longitude (lines such as "
                            "\"2019-01-24 294 M\")");
    }
    return rows;
}

std::vector<GrsTableRow> readGrsTable(const std::string& path) {
    std::error_code error;
    // With the error code overload a missing path gives false instead of a filesystem exception,
    // so callers get a GrsTableError in this case as well.
    if (!std::filesystem::is_regular_file(path, error)) {
        throw GrsTableError("cannot read the Great Red Spot's table " + path +
                            ": it is not a regular file (give another with --grs-table FILE, "
                            "or the spot's longitude with --grs-longitude)");
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // This catches a file that could not be opened. An empty file marks the string stream as
    // failed, not the input, so it passes on to parseGrsTable and is refused there for having no
    // rows.
    if (!in && !in.eof()) {
        throw GrsTableError("cannot read the Great Red Spot's table " + path);
    }
    return parseGrsTable(text.str(), path);
}

GrsLongitude GrsLongitude::fromTable(std::vector<GrsTableRow> rows,
                                     std::optional<double> driftAfter,
                                     const std::string& tableName) {
    GrsLongitude longitude;
    longitude.rows_ = std::move(rows);
    // The drift is taken from rows_, as the parameter has been moved from. value_or evaluates its
    // argument even when driftAfter is set, so the table must hold a row in either case.
    longitude.drift_ = driftAfter.value_or(lastYearsDrift(longitude.rows_));
    longitude.tableName_ = tableName;
    return longitude;
}

GrsLongitude GrsLongitude::given(double longitudeDeg, double jdUT, double driftDegPerMonth,
                                 bool dated) {
    GrsLongitude longitude;
    // One row and an empty tableName_ mark a given longitude; at and describe both test the name,
    // so a table has to be passed with a non-empty one.
    longitude.rows_ = {{jdUT, longitudeDeg, "given"}};
    longitude.drift_ = driftDegPerMonth;
    longitude.dated_ = dated;
    return longitude;
}

double GrsLongitude::at(double jdUT) const {
    double value = interpolated(rows_, jdUT);
    // Past the last row the drift carries on from it. Before the first row a table holds that
    // row's longitude, while a given value drifts backwards too: 300 degrees at 2 degrees per
    // month was 298 one month earlier.
    if (jdUT > rows_.back().jdUT) {
        value += drift_ * (jdUT - rows_.back().jdUT) / daysPerDriftMonth;
    } else if (tableName_.empty() && jdUT < rows_.front().jdUT) {
        value += drift_ * (jdUT - rows_.front().jdUT) / daysPerDriftMonth;
    }
    return reduced360(value);
}

std::string GrsLongitude::describe() const {
    const std::string drift = fixedDecimals(drift_, 2) + " deg/month";
    if (!tableName_.empty()) {
        return "System II from " + tableName_ + " (" + dateText(rows_.front().jdUT) + " to " +
               dateText(rows_.back().jdUT) + "), then " + drift;
    }
    // The longitude is shown as it was given, not reduced to one turn.
    std::string text = "System II " + fixedDecimals(rows_.front().longitudeDeg, 1) + " deg";
    if (drift_ == 0.0) {
        return text + ", fixed";
    }
    return text + (dated_ ? " on " : " at ") + dateText(rows_.front().jdUT) + ", drifting " + drift;
}

}  // namespace vantrel::face
