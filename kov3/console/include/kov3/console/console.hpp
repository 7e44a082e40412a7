// SPDX-License-Identifier: GPL-3.0-or-later
// The text console the program talks through: 80 columns by 25 rows, rows and
// columns counted from 1; rows 1 to 24 scroll, row 25 never does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kov3/console/message_lines.hpp"

namespace vantrel {

class Console {
  public:
    virtual ~Console() = default;

    // Clears the screen, leaving the cursor at row 1, column 1.
    virtual void clearScreen() = 0;
    // Sets the screen to 80 columns and 25 rows.
    virtual void setTextMode() = 0;
    virtual void moveCursor(int row, int column) = 0;
    // Moves the cursor to a column of the current line.
    virtual void tabToColumn(int column) = 0;
    // Writes text at the cursor without ending the line.
    virtual void write(std::string_view text) = 0;
    // Ends the line: the cursor goes to column 1 of the next row; ending a
    // line on row 24 scrolls rows 1 to 24 up by one.
    virtual void endLine() = 0;

    // Reads one typed line (echoed, ended by Enter), without its line end.
    // Empty when input has ended or a stop signal arrived (see stopRequested).
    virtual std::optional<std::string> readLine() = 0;
    // True when a key is waiting; never waits.
    virtual bool keyWaiting() = 0;
    // Takes the waiting key, with every byte of a key that sends several.
    virtual void takeKey() = 0;

    // True when a stop was asked for from outside (a signal, or Ctrl-C where
    // it arrives as a signal): the program ends as soon as it can.
    virtual bool stopRequested() const = 0;
    // Plain mode: output is a log of lines, so the per-minute time display is
    // not written and cursor moves only separate lines.
    virtual bool plain() const = 0;
    // The widest line a message is cut into (messageLines): one column short
    // of the screen, or of a narrower terminal that shows plain output.
    virtual std::size_t lineWidth() const { return messageWidth; }

    // Writes text and ends the line.
    void writeLine(std::string_view text) {
        write(text);
        endLine();
    }
};

}  // namespace vantrel
