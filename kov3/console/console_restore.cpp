// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/console/console_restore.hpp"

#include <pthread.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace vantrel {
namespace {

// Signals that end the process before the console can close; the terminal is
// put back and the cleanup run first, then the signal's previous action runs.
constexpr std::array<int, 5> fatalSignals = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

struct HeldTerminal {
    volatile sig_atomic_t inputHeld = 0;
    int inputFd = -1;
    termios inputModes{};
    // The modes the console has set now, put back after a suspension.
    volatile sig_atomic_t currentHeld = 0;
    termios currentModes{};
    volatile sig_atomic_t screenHeld = 0;
    int screenFd = -1;
    volatile sig_atomic_t cursorRow = 1;
    volatile sig_atomic_t cursorColumn = 1;
};

HeldTerminal held;
bool exitHooksInstalled = false;
std::array<struct sigaction, fatalSignals.size()> previousActions{};
void (*volatile abnormalEndCleanup)() = nullptr;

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

void runCleanup() {
    if (void (*cleanup)() = abnormalEndCleanup) {
        cleanup();
    }
}

extern "C" void restoreBeforeFatalSignal(int signalNumber) {
    restoreTerminal();
    runCleanup();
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
    runCleanup();
}

// SIGTSTP from outside (Ctrl-Z is a key while the sweep polls): the terminal
// is given back as it was found, the process stops with the signal's default
// action, and when it is continued the console's modes, the scroll region
// and the cursor are put back. Only async-signal-safe calls.
extern "C" void suspendWithTerminalBack(int) {
    const int savedErrno = errno;
    if (held.inputHeld != 0) {
        tcsetattr(held.inputFd, TCSANOW, &held.inputModes);
    }
    if (held.screenHeld != 0) {
        restoreScreen();
    }
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    struct sigaction ours {};
    sigaction(SIGTSTP, &defaultAction, &ours);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigset_t previous;
    pthread_sigmask(SIG_UNBLOCK, &tstp, &previous);
    raise(SIGTSTP);
    // Continued: the SIGCONT handler has put the console's state back.
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    sigaction(SIGTSTP, &ours, nullptr);
    errno = savedErrno;
}

// SIGCONT, after SIGTSTP or SIGSTOP: the shell that continued the process may
// have set its own modes, so the console's are set again.
extern "C" void resumeConsoleModes(int) {
    const int savedErrno = errno;
    if (held.inputHeld != 0 && held.currentHeld != 0) {
        tcsetattr(held.inputFd, TCSANOW, &held.currentModes);
    }
    if (held.screenHeld != 0) {
        char sequence[64];
        char* end = appendText(sequence, "\x1b[1;24r\x1b[");
        end = appendNumber(end, held.cursorRow);
        *end++ = ';';
        end = appendNumber(end, held.cursorColumn);
        *end++ = 'H';
        writeAll(held.screenFd, sequence, static_cast<std::size_t>(end - sequence));
    }
    errno = savedErrno;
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
    struct sigaction suspend {};
    sigemptyset(&suspend.sa_mask);
    suspend.sa_flags = SA_RESTART;
    suspend.sa_handler = suspendWithTerminalBack;
    sigaction(SIGTSTP, &suspend, nullptr);
    suspend.sa_handler = resumeConsoleModes;
    sigaction(SIGCONT, &suspend, nullptr);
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

void noteInputModes(const termios& modes) {
    held.currentHeld = 0;
    held.currentModes = modes;
    held.currentHeld = 1;
}

void setAbnormalEndCleanup(void (*cleanup)()) {
    abnormalEndCleanup = cleanup;
    installExitHooks();
}

void noteCursor(int row, int column) {
    held.cursorRow = row;
    held.cursorColumn = column;
}

void restoreInputModes() {
    if (held.inputHeld != 0) {
        held.inputHeld = 0;
        held.currentHeld = 0;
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
