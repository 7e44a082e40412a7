// SPDX-License-Identifier: GPL-3.0-or-later
// The footer of a table whose search was cut short.
#pragma once

#include "kov3/table/table_file.hpp"

namespace vantrel {

// The widest line of a stopped table's footer, as on the screen.
inline constexpr std::size_t stoppedFooterWidth = 79;

// Given the footer of the complete table and the last minute the search
// looked at (month 1 to 12, day, hour and minute of UT). Returns footer lines
// 6 and 7 of the table cut short there: that the search ended early after
// that minute and later events are missing, and the program, mode and Delta T
// the times rest on, each line 7-bit ASCII of at most stoppedFooterWidth
// characters (cut at a blank when the program's description is longer).
TableFooter stoppedTableFooter(const TableFooter& complete, int month, int day, int hour,
                               int minute);

}  // namespace vantrel
