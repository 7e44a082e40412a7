// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/console/console_input_source.hpp"

#include "kov3/console/console_input.hpp"

namespace vantrel {

// Reads lines and keys through a TerminalKeyboard when the descriptor is a terminal; otherwise
// lines come straight from the descriptor and no key is ever reported.
ConsoleInput::ConsoleInput(int fd, bool isTerminal)
    : fd_(fd), keyboard_(isTerminal ? std::make_unique<TerminalKeyboard>(fd) : nullptr) {}

std::optional<std::string> ConsoleInput::readLine() {
    return keyboard_ ? keyboard_->readLine() : readInputLine(fd_);
}

// On a terminal, asking also leaves it in key mode until the next readLine.
bool ConsoleInput::keyWaiting() { return keyboard_ && keyboard_->keyWaiting(); }

void ConsoleInput::takeKey() {
    if (keyboard_) {
        keyboard_->takeKey();
    }
}

}  // namespace vantrel
