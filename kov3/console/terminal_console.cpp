// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/console/terminal_console.hpp"

#include <string>

#include "kov3/console/console_restore.hpp"
#include "kov3/console/console_screen.hpp"
#include "kov3/console/stop_signals.hpp"

namespace vantrel {
namespace {

// Draws on the terminal by sending control sequences through out_ while following the cursor in
// row_ and column_. The first clear or cursor move takes the screen, which gives restoreTerminal()
// something to put back, and cursor changes are reported through noteCursor() so that the end of
// the text is known then. Output collects in the stream and is flushed before an answer is awaited
// or a key is polled.
const char* const setScrollRegion = "\x1b[1;24r";
const char* const homeAndClear = "\x1b[H\x1b[2J";

bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

}  // namespace

TerminalConsole::TerminalConsole(std::ostream& out, int outputFd, int inputFd, bool inputIsTerminal)
    : out_(out), outputFd_(outputFd), input_(inputFd, inputIsTerminal) {}

TerminalConsole::~TerminalConsole() {
    // Flushed first because restoreTerminal() works on the descriptor, not on out_: text still
    // buffered would come out after the reset.
    out_.flush();
    if (screenTaken_ && outputFd_ >= 0) {
        restoreTerminal();
    }
}

void TerminalConsole::takeScreen() {
    if (screenTaken_) {
        return;
    }
    out_ << setScrollRegion;
    screenTaken_ = true;
    if (outputFd_ >= 0) {
        holdScreen(outputFd_);
    }
}

void TerminalConsole::noteCursorMoved() {
    // Column 81 is reported as 80, the last one noteCursor() takes.
    noteCursor(row_, column_ > screenColumns ? screenColumns : column_);
}

void TerminalConsole::clearScreen() {
    takeScreen();
    out_ << homeAndClear;
    row_ = 1;
    column_ = 1;
    noteCursorMoved();
}

void TerminalConsole::setTextMode() {}

void TerminalConsole::moveCursor(int row, int column) {
    requireScreenPosition(row, column);
    // Setting the scroll region also sends a VT100's cursor home, so it has to come before the
    // move.
    takeScreen();
    out_ << "\x1b[" << row << ';' << column << 'H';
    row_ = row;
    column_ = column;
    noteCursorMoved();
}

void TerminalConsole::tabToColumn(int column) {
    requireScreenPosition(row_, column);
    out_ << "\x1b[" << column << 'G';
    column_ = column;
    noteCursorMoved();
}

void TerminalConsole::write(std::string_view text) {
    for (char c : text) {
        if (c == '\n') {
            endLine();
        } else if (column_ <= screenColumns) {
            out_.put(isControl(c) ? '?' : c);
            ++column_;
        }
    }
    noteCursorMoved();
}

void TerminalConsole::endLine() {
    out_ << "\r\n";
    // On row 24 the region scrolls and the row stays 24; from row 10 it becomes 11.
    row_ = rowAfterLineEnd(row_);
    column_ = 1;
    noteCursorMoved();
}

std::optional<std::string> TerminalConsole::readLine() {
    out_.flush();
    std::optional<std::string> line = input_.readLine();
    if (!line) {
        return std::nullopt;
    }
    if (input_.echoedByTerminal()) {
        // The terminal echoed the line and its Enter: the cursor is on the next line.
        row_ = rowAfterLineEnd(row_);
        column_ = 1;
        noteCursorMoved();
    } else {
        write(*line);
        endLine();
    }
    return line;
}

bool TerminalConsole::keyWaiting() {
    // The sweep polls once a minute: what it drew for the minute goes out here.
    out_.flush();
    return input_.keyWaiting();
}

void TerminalConsole::takeKey() { input_.takeKey(); }

bool TerminalConsole::stopRequested() const { return stopSignalReceived(); }

}  // namespace vantrel
