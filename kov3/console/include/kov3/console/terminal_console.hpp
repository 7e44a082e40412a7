// SPDX-License-Identifier: GPL-3.0-or-later
// The console on a terminal of at least 80 by 25, drawn with the standard
// VT100/ANSI control sequences: clear (ESC [ H ESC [ 2 J), cursor to row and
// column (ESC [ row ; col H), tab to a column (ESC [ col G) and a scrolling
// region of rows 1 to 24 (ESC [ 1 ; 24 r) so that row 25 never scrolls. It
// never switches to the alternate screen and never clears at the end: what
// was drawn last (the credits) stays on the terminal. When it closes (or at
// exit(), or on a fatal signal) the terminal's modes and the full scroll
// region are put back and the cursor is left below the last written line.
#pragma once

#include <ostream>

#include "kov3/console/console.hpp"
#include "kov3/console/console_input_source.hpp"

namespace vantrel {

class TerminalConsole : public Console {
  public:
    // Given the terminal's output stream and its descriptor (through which
    // the screen is put back; -1 leaves that to nobody, for tests), the input
    // descriptor and whether it is a terminal. Answers read from a pipe are
    // written after their prompt, as the terminal would have echoed them.
    TerminalConsole(std::ostream& out, int outputFd, int inputFd, bool inputIsTerminal);
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void clearScreen() override;
    // The size was checked when the console was opened; nothing to change.
    void setTextMode() override;
    // Throws std::invalid_argument for a position outside the screen.
    void moveCursor(int row, int column) override;
    void tabToColumn(int column) override;
    // Characters past column 80 are dropped; control characters are shown as
    // '?' so that no text can move the cursor behind the console's back. A
    // '\n' ends the line.
    void write(std::string_view text) override;
    void endLine() override;
    std::optional<std::string> readLine() override;
    bool keyWaiting() override;
    void takeKey() override;
    bool stopRequested() const override;
    bool plain() const override { return false; }

  private:
    // Sets the scrolling region the first time the cursor is placed.
    void takeScreen();
    void noteCursorMoved();

    std::ostream& out_;
    int outputFd_;
    ConsoleInput input_;
    bool screenTaken_ = false;
    int row_ = 1;
    // 1 to 81; 81 stands for "past the right edge", where writing is dropped.
    int column_ = 1;
};

}  // namespace vantrel
