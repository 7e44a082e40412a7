// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/console/console_input.hpp"

#include <poll.h>
#include <sys/select.h>
#include <unistd.h>
#include <cerrno>

#include "kov3/console/stop_signals.hpp"

namespace vantrel {
namespace {

constexpr char escape = '\x1b';

// What waiting for one byte of a line came to.
enum class LineWait { byteReady, stopped, failed };

// Waits until fd is readable, returning early when a stop signal arrives. The
// stop signals are blocked while the flag is checked and let in only inside
// pselect, so one arriving just before the wait cannot be missed.
LineWait waitForLineByte(int fd) {
    const sigset_t stops = stopSignalSet();
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &stops, &previous);
    LineWait result = LineWait::byteReady;
    for (;;) {
        if (stopSignalReceived()) {
            result = LineWait::stopped;
            break;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        const int ready = pselect(fd + 1, &readable, nullptr, nullptr, nullptr, &previous);
        if (ready > 0) {
            break;
        }
        if (ready < 0 && errno != EINTR) {
            result = LineWait::failed;
            break;
        }
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return result;
}

// Number of continuation bytes a UTF-8 lead byte announces.
int continuationBytes(unsigned char lead) {
    if (lead >= 0xf0 && lead <= 0xf7) {
        return 3;
    }
    if (lead >= 0xe0) {
        return lead <= 0xef ? 2 : 0;
    }
    if (lead >= 0xc0) {
        return 1;
    }
    return 0;
}

bool isFinalByte(char c) { return c >= 0x40 && c <= 0x7e; }

}  // namespace

std::optional<std::string> readInputLine(int fd) {
    std::string line;
    bool gotAny = false;
    for (;;) {
        if (waitForLineByte(fd) != LineWait::byteReady) {
            return std::nullopt;
        }
        char c = 0;
        const ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        gotAny = true;
        if (c == '\n') {
            break;
        }
        line += c;
    }
    if (!gotAny) {
        return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

bool inputWaiting(int fd, int timeoutMs) {
    pollfd request{fd, POLLIN, 0};
    return poll(&request, 1, timeoutMs) > 0 && (request.revents & POLLIN) != 0;
}

bool keyComplete(std::string_view bytes) {
    if (bytes.empty()) {
        return false;
    }
    if (bytes[0] != escape) {
        const int needed = continuationBytes(static_cast<unsigned char>(bytes[0]));
        return static_cast<int>(bytes.size()) > needed;
    }
    if (bytes.size() < 2) {
        return false;
    }
    if (bytes[1] == '[') {
        return bytes.size() >= 3 && isFinalByte(bytes.back());
    }
    if (bytes[1] == 'O') {
        return bytes.size() >= 3;
    }
    return true;
}

bool keyContinues(std::string_view bytes, char next) {
    if (bytes.empty() || keyComplete(bytes)) {
        return false;
    }
    if (bytes[0] != escape) {
        const auto byte = static_cast<unsigned char>(next);
        return byte >= 0x80 && byte <= 0xbf;
    }
    if (bytes.size() >= 2 && bytes[1] == '[') {
        return next >= 0x20 && next <= 0x7e;
    }
    return true;
}

}  // namespace vantrel
