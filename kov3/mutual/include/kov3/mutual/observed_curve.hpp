// SPDX-License-Identifier: GPL-3.0-or-later
// An observer's light curve of a mutual event, as read from a CSV file.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace vantrel {

// One measured instant: JD of UT, the flux in the observer's units, and the file's line.
struct ObservedPoint {
    double jdUT;
    double flux;
    int line;
};

// A file that is not an observed curve; the message is "FILE:LINE: what" where a line is
// at fault, "FILE: what" otherwise.
class ObservedCurveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Given the file's name (for the messages) and its text. Returned: its points in file
// order.
// Notes: '#' starts a comment to the end of its line; blank lines are skipped. The first
//        other line is the header: comma-separated names, case and surrounding blanks
//        ignored, one time column, utc (ISO 8601: YYYY-MM-DDTHH:MM:SS[.fff][Z], or with a
//        space for the T) or jd (Julian Day in UT), and flux; no other names. Every line
//        after it holds a value for each column. Throws ObservedCurveError.
std::vector<ObservedPoint> parseObservedCurve(const std::string& fileName, const std::string& text);

// The same from a file on disk; throws ObservedCurveError where it cannot be read.
std::vector<ObservedPoint> readObservedCurve(const std::string& path);

}  // namespace vantrel
