// SPDX-License-Identifier: GPL-3.0-or-later
// Messages cut into console lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The widest message line: one column short of the screen, so that ending
// the line never meets the right margin.
inline constexpr std::size_t messageWidth = 79;

// Given a message, returns it as lines of at most `width` characters, broken
// at blanks where there are any (a word longer than a line is cut). An empty
// message gives one empty line.
std::vector<std::string> messageLines(std::string_view message, std::size_t width = messageWidth);

// The width to cut messages to for the terminal on descriptor fd: one column
// short of its width, or messageWidth when fd is not a terminal or does not
// report its size.
std::size_t terminalMessageWidth(int fd);

}  // namespace vantrel
