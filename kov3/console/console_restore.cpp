#include "kov3/console/console_restore.hpp"

#include <unistd.h>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace vantrel {
namespace {

// Signals that end the process before the console can close; the terminal is
// put back first, then the signal's previous action runs.
constexpr std::array<int, 6> fatalSignals = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGQUIT};

struct HeldTerminal {
    volatile sig_atomic_t inputHeld = 0;
    int inputFd = -1;
    termios inputModes{};
    volatile sig_atomic_t screenHeld = 0;
    int screenFd = -1;
    volatile sig_atomic_t cursorRow = 1;
    volatile sig_atomic_t cursorColumn = 1;
};

HeldTerminal held;
bool exitHooksInstalled = false;
std::array<struct sigaction, fatalSignals.size()> previousActions{};

// Appends the decimal digits of a small positive number; no allocation.
char* appendNumber(char* out, int value) {
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 12);
    while (count > 0) {
        *out++ = digits[--count];
    }
    return out;
}

char* appendText(char* out, const char* text) {
    while (*text != '\0') {
        *out++ = *text++;
    }
    return out;
}

void writeAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n <= 0) {
            return;
        }
        data += n;
        length -= static_cast<std::size_t>(n);
    }
}

void restoreScreen() {
    char sequence[64];
    char* end = appendText(sequence, "\x1b[r\x1b[");
    end = appendNumber(end, held.cursorRow);
    *end++ = ';';
    end = appendNumber(end, held.cursorColumn);
    *end++ = 'H';
    if (held.cursorColumn > 1) {
        end = appendText(end, "\r\n");
    }
    writeAll(held.screenFd, sequence, static_cast<std::size_t>(end - sequence));
}

extern "C" void restoreBeforeFatalSignal(int signalNumber) {
    restoreTerminal();
    for (std::size_t i = 0; i < fatalSignals.size(); ++i) {
        if (fatalSignals[i] == signalNumber) {
            sigaction(signalNumber, &previousActions[i], nullptr);
        }
    }
    raise(signalNumber);
}

extern "C" void restoreAtExit() {
    std::cout.flush();
    std::fflush(stdout);
    restoreTerminal();
}

void installExitHooks() {
    if (exitHooksInstalled) {
        return;
    }
    exitHooksInstalled = true;
    std::atexit(restoreAtExit);
    struct sigaction action {};
    action.sa_handler = restoreBeforeFatalSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < fatalSignals.size(); ++i) {
        sigaction(fatalSignals[i], &action, &previousActions[i]);
    }
}

}  // namespace

void holdInputModes(int fd, const termios& original) {
    held.inputHeld = 0;
    held.inputFd = fd;
    held.inputModes = original;
    held.inputHeld = 1;
    installExitHooks();
}

void holdScreen(int fd) {
    held.screenFd = fd;
    held.screenHeld = 1;
    installExitHooks();
}

void noteCursor(int row, int column) {
    held.cursorRow = row;
    held.cursorColumn = column;
}

void restoreInputModes() {
    if (held.inputHeld != 0) {
        held.inputHeld = 0;
        tcsetattr(held.inputFd, TCSANOW, &held.inputModes);
    }
}

void restoreTerminal() {
    restoreInputModes();
    if (held.screenHeld != 0) {
        held.screenHeld = 0;
        restoreScreen();
    }
}

}  // namespace vantrel
