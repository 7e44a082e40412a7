// SPDX-License-Identifier: GPL-3.0-or-later
// The text report of one month's comparison.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "validate/month_comparison.hpp"
#include "validate/timing_statistics.hpp"

namespace vantrel {

// The differences (table - reference, s) of the matched pairs, all of them
// or only those of one satellite (1 to 4) or one code index (0 to 7).
std::vector<double> matchedDifferences(const std::vector<EventPair>& pairs);
std::vector<double> matchedDifferencesOfSatellite(const std::vector<EventPair>& pairs,
                                                  int satellite);
std::vector<double> matchedDifferencesOfCode(const std::vector<EventPair>& pairs, int codeIndex);

// Writes the comparison: counts, the unmatched events, the hold-back pairs,
// and the timing per satellite and per kind. title names the month, the
// model and the positions.
void writeMonthReport(std::ostream& out, const std::string& title,
                      const MonthComparison& comparison);

// One line of timing figures under a row label.
void writeTimingRow(std::ostream& out, const std::string& label, const TimingSummary& summary);
void writeTimingHeader(std::ostream& out);

}  // namespace vantrel
