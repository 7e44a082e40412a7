// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the user's input from a file descriptor: whole typed lines, and the
// bytes that make up one key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// Reads one line from fd, byte by byte (nothing past the line is taken, so a
// later reader of fd finds the rest). Returns the line without its '\n' or a
// final '\r'; a last line without '\n' is returned too. Empty at end of input,
// on a read error, and when a stop signal arrives before or during the wait.
std::optional<std::string> readInputLine(int fd);

// True when fd has a byte to read within timeoutMs milliseconds (0: now).
bool inputWaiting(int fd, int timeoutMs);

// Given the first bytes of a key, true when they make a whole key: a single
// byte, ESC followed by '[' and parameters up to a final byte (0x40 to 0x7e),
// ESC 'O' and one byte, ESC and one byte, or a UTF-8 lead byte with all its
// continuation bytes. A lone ESC is never whole; the reader ends it by timeout.
bool keyComplete(std::string_view bytes);

// Given the incomplete bytes of a key, true when next belongs to it.
bool keyContinues(std::string_view bytes, char next);

}  // namespace vantrel
