// SPDX-License-Identifier: GPL-3.0-or-later
// The Great Red Spot's longitude in System II: from a dated table of measured
// values, or given with a drift.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::face {

// The table's file name in the data directory.
inline constexpr const char* grsTableFileName = "grs-longitude.txt";

// A month of the spot's drift: a twelfth of a Julian year, in days.
inline constexpr double daysPerDriftMonth = 365.25 / 12.0;

// A table that cannot be read or holds a fault; what() names the file, the
// line and the fault.
class GrsTableError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One row of the table: the date (its JD of 0h UT), the longitude in degrees
// of System II carried past 360 by the drift (unwrapped) and the source's key.
struct GrsTableRow {
    double jdUT;
    double longitudeDeg;
    std::string source;
};

// Reads a table: lines "YYYY-MM-DD LONGITUDE [SOURCE]", blank lines and lines
// beginning with '#' ignored.
// Given:    the text and the name its messages give it.
// Returned: the rows in order, each longitude unwrapped onto the row before
//           (a table may write 26 after 285 or 386: both are read as 386).
// Notes:    throws GrsTableError naming the file and line for a line of
//           another form, a date that is not a real one or not after the row
//           before, a longitude that is not a number from 0 to below 3600, and
//           for a table without rows.
std::vector<GrsTableRow> parseGrsTable(std::string_view text, const std::string& name);
// The same from a file, which must be a regular file; throws GrsTableError
// naming the path when it cannot be read.
std::vector<GrsTableRow> readGrsTable(const std::string& path);

// The spot's System II longitude at any instant.
class GrsLongitude {
  public:
    // From the table's rows (at least one): linear between rows; before the
    // first row the first longitude; after the last row the last longitude
    // carried on at driftAfter degrees per month, or, without it, at the
    // table's drift over its last twelve months (over the whole table when it
    // spans less; 0 for one row). tableName is named in describe().
    static GrsLongitude fromTable(std::vector<GrsTableRow> rows, std::optional<double> driftAfter,
                                  const std::string& tableName);
    // A given longitude (0 to below 360) at jdUT, drifting at driftDegPerMonth
    // before and after it (0: fixed). dated tells whether the date was given
    // (named in describe()) or is the span's start.
    static GrsLongitude given(double longitudeDeg, double jdUT, double driftDegPerMonth,
                              bool dated);

    // The longitude at a JD of UT, degrees in [0, 360).
    double at(double jdUT) const;
    // The drift after the table's last row, or the given drift, in degrees
    // per month.
    double driftDegPerMonth() const { return drift_; }
    // The longitude's origin as the products' headers say it, such as
    // "System II 294.0 deg, fixed" or "System II from grs-longitude.txt
    // (1969-04-01 to 2026-05-03), then 1.35 deg/month".
    std::string describe() const;

  private:
    GrsLongitude() = default;
    std::vector<GrsTableRow> rows_;
    double drift_ = 0.0;
    std::string tableName_;
    bool dated_ = false;
};

}  // namespace vantrel::face
