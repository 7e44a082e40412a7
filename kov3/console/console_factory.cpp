// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/console/console_factory.hpp"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <iostream>
#include <string>

#include "kov3/console/console_screen.hpp"
#include "kov3/console/message_lines.hpp"
#include "kov3/console/plain_console.hpp"
#include "kov3/console/stop_signals.hpp"
#include "kov3/console/terminal_console.hpp"

namespace vantrel {
namespace {

struct WindowSize {
    int columns = 0;
    int rows = 0;
};

// The terminal's size, or zeros when it does not report one.
WindowSize windowSize(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0) {
        return {};
    }
    return {size.ws_col, size.ws_row};
}

// The terminal the person typing sees, for the prompts when standard input is
// a terminal and standard output is not: -1 when output is a pipe (the pipe's
// reader, such as tee, shows the prompts sent through it) or when there is no
// terminal to open.
int promptTerminal() {
    struct stat output {};
    if (fstat(STDOUT_FILENO, &output) == 0 && S_ISFIFO(output.st_mode)) {
        return -1;
    }
    return open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
}

bool tooSmall(const WindowSize& size) {
    const bool known = size.columns > 0 && size.rows > 0;
    return known && (size.columns < screenColumns || size.rows < screenRows);
}

}  // namespace

std::unique_ptr<Console> openConsole() {
    installStopSignals();
    const bool inputIsTerminal = isatty(STDIN_FILENO) == 1;
    const bool outputIsTerminal = isatty(STDOUT_FILENO) == 1;
    if (outputIsTerminal) {
        const WindowSize size = windowSize(STDOUT_FILENO);
        if (!tooSmall(size)) {
            return std::make_unique<TerminalConsole>(std::cout, STDOUT_FILENO, STDIN_FILENO,
                                                     inputIsTerminal);
        }
        std::cout << "The window is " << size.columns << "x" << size.rows
                  << ", smaller than 80x25: plain output is used.\n";
        return std::make_unique<PlainConsole>(
            std::cout, STDIN_FILENO, inputIsTerminal, false, -1,
            std::min(terminalMessageWidth(STDOUT_FILENO), messageWidth));
    }
    const int promptFd = inputIsTerminal ? promptTerminal() : -1;
    return std::make_unique<PlainConsole>(std::cout, STDIN_FILENO, inputIsTerminal, true, promptFd);
}

}  // namespace vantrel
