// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard of a terminal: typed lines in the terminal's line mode (echo,
// editing and the signal keys on), and single keys polled without waiting in
// key mode (no echo, no line editing, the signal keys off so that Ctrl-C is a
// key). The mode is switched only when needed: to key mode at the first poll,
// back to line mode when a line is read. Keys typed but not yet taken stay in
// the input across the switch.
#pragma once

#include <termios.h>
#include <optional>
#include <string>

namespace vantrel {

class TerminalKeyboard {
  public:
    // Given the descriptor of a terminal. Throws std::runtime_error naming
    // the descriptor when its modes cannot be read (it is not a terminal).
    explicit TerminalKeyboard(int fd);
    // Puts the terminal's modes back as they were found.
    ~TerminalKeyboard();
    TerminalKeyboard(const TerminalKeyboard&) = delete;
    TerminalKeyboard& operator=(const TerminalKeyboard&) = delete;

    // One typed line (see readInputLine); empty at end of input or on a stop.
    std::optional<std::string> readLine();
    // True when a key is waiting; never waits.
    bool keyWaiting();
    // Takes the waiting key with every byte of its sequence (the bytes that
    // follow ESC are taken when they arrive within a few milliseconds) and
    // returns them; empty when no key was waiting.
    std::string takeKey();

  private:
    enum class Mode { asFound, line, key };

    void switchTo(Mode mode);

    int fd_;
    termios original_{};
    Mode mode_ = Mode::asFound;
    // A byte read while taking a key that belongs to the next key.
    std::string unread_;
};

}  // namespace vantrel
