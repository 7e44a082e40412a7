// SPDX-License-Identifier: GPL-3.0-or-later
// A month's table checked against the reference under one model: the
// reference's changes over the month and the comparison with the table.
#pragma once

#include <string>
#include <vector>

#include "reference/reference_model.hpp"
#include "reference/state_change_finder.hpp"
#include "reference/swiss_ephemeris.hpp"
#include "validate/event_table_reader.hpp"
#include "validate/month_comparison.hpp"

namespace vantrel {

// The reference's changes from 3 minutes before the month's first instant to
// 3 minutes after its end (24:00 of the last day), sampled at whole minutes
// when the step is 60 s.
std::vector<StateChange> monthStateChanges(const StateFunction& states, const MonthWindow& window,
                                           const FinderSettings& settings = {});

// The CI's verdict under the program's own model: at least 97% of all events
// matched within 3 minutes and no unexplained unmatched event.
inline constexpr double requiredMatchedShare = 0.97;
bool comparisonPasses(const MonthComparison& comparison);

}  // namespace vantrel
