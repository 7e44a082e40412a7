// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/test_support/virtual_console.hpp"

#include <stdexcept>
#include <utility>

namespace vantrel {

// Emulates a terminal in memory: written text and the echo of typed answers both go through write
// into the cells and the transcript, and endLine moves the cursor and scrolls. Scheduled key
// presses and stops depend on the count of keyWaiting calls, so they take effect when the program
// polls.
VirtualConsole::VirtualConsole(std::string typedInput) : typed_(std::move(typedInput)) {
    clearScreen();
}

void VirtualConsole::clearScreen() {
    for (ScreenRow& cells : cells_) {
        cells.fill(' ');
    }
    row_ = 1;
    column_ = 1;
}

void VirtualConsole::setTextMode() {}

void VirtualConsole::moveCursor(int row, int column) {
    requireScreenPosition(row, column);
    row_ = row;
    column_ = column;
}

void VirtualConsole::tabToColumn(int column) {
    requireScreenPosition(row_, column);
    column_ = column;
}

void VirtualConsole::write(std::string_view text) {
    for (char c : text) {
        if (c == '\n') {
            endLine();
            continue;
        }
        // The transcript also takes the characters that are dropped at the right edge.
        transcript_ += c;
        if (column_ <= screenColumns) {
            cells_[row_ - 1][column_ - 1] = c;
            ++column_;
        }
    }
}

void VirtualConsole::endLine() {
    transcript_ += '\n';
    // Scrolling happens for a line ended on the bottom row of the scrolling area, before the
    // cursor's new row is worked out.
    if (row_ == scrollBottomRow) {
        scrollUp();
    }
    row_ = rowAfterLineEnd(row_);
    column_ = 1;
}

void VirtualConsole::scrollUp() {
    // Rows are copied from the top down, so that each is read before it is overwritten; those
    // below scrollBottomRow stay as they are.
    for (int r = 1; r < scrollBottomRow; ++r) {
        cells_[r - 1] = cells_[r];
    }
    cells_[scrollBottomRow - 1].fill(' ');
}

std::optional<std::string> VirtualConsole::readLine() {
    if (stopped_ || typedPosition_ >= typed_.size()) {
        return std::nullopt;
    }
    std::size_t end = typed_.find('\n', typedPosition_);
    if (end == std::string::npos) {
        end = typed_.size();
    }
    std::string line = typed_.substr(typedPosition_, end - typedPosition_);
    // After a last line without '\n' this is one past the size, which the >= test above takes as
    // used up.
    typedPosition_ = end + 1;
    write(line);
    endLine();
    return line;
}

bool VirtualConsole::keyWaiting() {
    ++polls_;
    // A key scheduled while another is still pending merges with it, and takeKey then counts one.
    if (keyPolls_.count(polls_) != 0) {
        keyPending_ = true;
    }
    if (stopPolls_.count(polls_) != 0) {
        stopped_ = true;
    }
    return keyPending_;
}

void VirtualConsole::takeKey() {
    if (keyPending_) {
        keyPending_ = false;
        ++keysTaken_;
    }
}

void VirtualConsole::pressKeyAtPoll(int n) { keyPolls_.insert(n); }

void VirtualConsole::requestStopAtPoll(int n) { stopPolls_.insert(n); }

std::string VirtualConsole::row(int r) const {
    requireScreenPosition(r, 1);
    const ScreenRow& cells = cells_[r - 1];
    std::string text(cells.begin(), cells.end());
    // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace vantrel
