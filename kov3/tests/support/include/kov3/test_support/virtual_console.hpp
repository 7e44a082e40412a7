// SPDX-License-Identifier: GPL-3.0-or-later
// An 80 by 25 screen held in memory, for tests: it keeps the terminal's
// semantics (cursor, scrolling of rows 1 to 24, row 25 fixed) so that what
// the program draws can be asserted row by row, and it plays back typed
// answers and key presses given in advance.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "kov3/console/console.hpp"
#include "kov3/console/console_screen.hpp"

namespace vantrel {

class VirtualConsole : public Console {
  public:
    // Given what the user types: '\n' ends a line. readLine returns each line
    // in turn, and nothing once the text is used up (a last line without '\n'
    // is still returned).
    explicit VirtualConsole(std::string typedInput = {});

    void clearScreen() override;
    // The screen is always 80 by 25; nothing changes.
    void setTextMode() override;
    // Throws std::invalid_argument for a position outside the screen.
    void moveCursor(int row, int column) override;
    void tabToColumn(int column) override;
    // Overwrites cells from the cursor on; characters past column 80 are
    // dropped (the cursor stays at column 80). A '\n' ends the line.
    void write(std::string_view text) override;
    void endLine() override;
    // Echoes the typed line at the cursor and ends the line, as a terminal
    // does. Empty once input is used up or after requestStop().
    std::optional<std::string> readLine() override;
    // Counts the call; true from the call set by pressKeyAtPoll until takeKey.
    bool keyWaiting() override;
    void takeKey() override;
    bool stopRequested() const override { return stopped_; }
    bool plain() const override { return plain_; }

    // Test controls and views.
    // The n-th call of keyWaiting (counted from 1) finds a key; may be given
    // for several polls.
    void pressKeyAtPoll(int n);
    // The n-th call of keyWaiting sets stopRequested, as a stop signal would.
    void requestStopAtPoll(int n);
    void requestStop() { stopped_ = true; }
    void setPlain(bool plain) { plain_ = plain; }

    // Row r (1 to 25) with trailing blanks removed.
    std::string row(int r) const;
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_ > screenColumns ? screenColumns : column_; }
    int keyPolls() const { return polls_; }
    int keysTaken() const { return keysTaken_; }
    // Everything written and echoed, each ended line followed by '\n'.
    const std::string& transcript() const { return transcript_; }

  private:
    using ScreenRow = std::array<char, screenColumns>;

    void scrollUp();

    std::array<ScreenRow, screenRows> cells_{};
    int row_ = 1;
    // 1 to 81; 81 stands for "past the right edge", where writing is dropped.
    int column_ = 1;
    std::string typed_;
    std::size_t typedPosition_ = 0;
    std::set<int> keyPolls_;
    std::set<int> stopPolls_;
    int polls_ = 0;
    int keysTaken_ = 0;
    bool keyPending_ = false;
    bool stopped_ = false;
    bool plain_ = false;
    std::string transcript_;
};

}  // namespace vantrel
