// SPDX-License-Identifier: GPL-3.0-or-later
// The size of the text screen every console presents, and the check of a
// cursor position against it.
#pragma once

namespace vantrel {

inline constexpr int screenRows = 25;
inline constexpr int screenColumns = 80;
// Rows 1 to scrollBottomRow scroll when a line ends on the last of them; the
// rows below it never scroll.
inline constexpr int scrollBottomRow = 24;

// Given a row and column counted from 1. Throws std::invalid_argument naming
// the position when it lies outside the 80 by 25 screen.
void requireScreenPosition(int row, int column);

// The row the cursor goes to when a line ends on the given row: the next row,
// except on the last scrolling row (which scrolls) and on the rows below it.
int rowAfterLineEnd(int row);

}  // namespace vantrel
