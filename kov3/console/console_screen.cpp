// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/console/console_screen.hpp"

#include <stdexcept>
#include <string>

namespace vantrel {

// Checks cursor positions, counted from 1, against the screen's bounds and works out the row that
// follows a line end.
void requireScreenPosition(int row, int column) {
    if (row < 1 || row > screenRows || column < 1 || column > screenColumns) {
        throw std::invalid_argument("console: cursor position row " + std::to_string(row) +
                                    ", column " + std::to_string(column) +
                                    " lies outside the 80 by 25 screen");
    }
}

// From scrollBottomRow on the row stays the same, so ending a line never moves the cursor past it.
int rowAfterLineEnd(int row) { return row < scrollBottomRow ? row + 1 : row; }

}  // namespace vantrel
