// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/console/console_keyboard.hpp"

#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "kov3/console/console_input.hpp"
#include "kov3/console/console_restore.hpp"
#include "kov3/console/stop_signals.hpp"

namespace vantrel {
namespace {

// How long the rest of a key's sequence may take to arrive after its first
// byte; a terminal sends a whole sequence at once.
constexpr int keySequenceWaitMs = 25;

termios lineModes(const termios& original) {
    termios modes = original;
    modes.c_lflag |= ICANON | ECHO | ISIG;
    return modes;
}

termios keyModes(const termios& original) {
    termios modes = original;
    modes.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
    modes.c_iflag &= ~IXON;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

// Reads one byte that poll has found waiting; false when none could be read.
bool readByte(int fd, char& byte) {
    for (;;) {
        const ssize_t n = read(fd, &byte, 1);
        if (n == 1) {
            return true;
        }
        if (n < 0 && errno == EINTR && !stopSignalReceived()) {
            continue;
        }
        return false;
    }
}

}  // namespace

TerminalKeyboard::TerminalKeyboard(int fd) : fd_(fd) {
    if (tcgetattr(fd_, &original_) != 0) {
        throw std::runtime_error("keyboard: cannot read the terminal modes of descriptor " +
                                 std::to_string(fd_) + ": " + std::strerror(errno));
    }
}

TerminalKeyboard::~TerminalKeyboard() {
    if (mode_ != Mode::asFound) {
        restoreInputModes();
    }
}

void TerminalKeyboard::switchTo(Mode mode) {
    if (mode == mode_) {
        return;
    }
    holdInputModes(fd_, original_);
    const termios modes = mode == Mode::key ? keyModes(original_) : lineModes(original_);
    // TCSANOW, not TCSAFLUSH: keys typed ahead must stay in the input.
    tcsetattr(fd_, TCSANOW, &modes);
    noteInputModes(modes);
    mode_ = mode;
}

std::optional<std::string> TerminalKeyboard::readLine() {
    switchTo(Mode::line);
    std::string start;
    start.swap(unread_);
    std::optional<std::string> line = readInputLine(fd_);
    if (!line) {
        return std::nullopt;
    }
    return start + *line;
}

bool TerminalKeyboard::keyWaiting() {
    switchTo(Mode::key);
    return !unread_.empty() || inputWaiting(fd_, 0);
}

std::string TerminalKeyboard::takeKey() {
    if (!keyWaiting()) {
        return {};
    }
    std::string key;
    key.swap(unread_);
    char byte = 0;
    if (key.empty()) {
        if (!readByte(fd_, byte)) {
            return {};
        }
        key += byte;
    }
    while (!keyComplete(key) && inputWaiting(fd_, keySequenceWaitMs) && readByte(fd_, byte)) {
        if (!keyContinues(key, byte)) {
            unread_ += byte;
            break;
        }
        key += byte;
    }
    return key;
}

}  // namespace vantrel
