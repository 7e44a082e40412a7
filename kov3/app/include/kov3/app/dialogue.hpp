// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogue that asks for the month and the year to be searched.
#pragma once

#include <optional>
#include <string_view>

#include "kov3/app/command_line.hpp"
#include "kov3/console/console.hpp"

namespace vantrel {

struct RequestedMonth {
    int month;  // 1 to 12
    int year;   // in the mode's years
};

// Given a typed answer. Returns the whole number it holds (blanks around it
// and a sign allowed), or nothing when it holds anything else or a number
// beyond the range of int.
std::optional<int> parseWholeNumber(std::string_view answer);

// Asks "Month (1-12) : " and then "Year : ", starting on the row the cursor
// stands on (row 20 below the title screen); the year must lie in years (the
// mode's). An answer that is not a whole number in range gets a one-line note
// of what is accepted and the same prompt again on the same row. Returns
// nothing when input ends or a stop is asked for before both answers are in.
std::optional<RequestedMonth> askMonthAndYear(Console& console,
                                              const NumberRange& years = defaultModeYears);

// Writes "Press enter." and waits for a line, whose text is ignored; the end
// of input counts as Enter. Returns false when a stop was asked for instead.
bool waitForEnter(Console& console);

}  // namespace vantrel
