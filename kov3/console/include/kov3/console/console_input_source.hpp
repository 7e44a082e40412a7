// SPDX-License-Identifier: GPL-3.0-or-later
// Where a console's input comes from: a terminal keyboard (lines echoed by the
// terminal, keys polled), or a pipe or file (lines only; there is no keyboard,
// so no key is ever waiting and piped answers never end the sweep).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kov3/console/console_keyboard.hpp"

namespace vantrel {

class ConsoleInput {
  public:
    // Given the input descriptor and whether it is a terminal.
    ConsoleInput(int fd, bool isTerminal);

    // One line; empty at end of input or on a stop signal.
    std::optional<std::string> readLine();
    bool keyWaiting();
    void takeKey();
    // True when typed lines are echoed by the terminal itself.
    bool echoedByTerminal() const { return keyboard_ != nullptr; }

  private:
    int fd_;
    std::unique_ptr<TerminalKeyboard> keyboard_;
};

}  // namespace vantrel
