// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/console/message_lines.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

namespace vantrel {

// Cuts a message greedily: each pass breaks at the last blank that fits, or inside a word when
// there is none, and drops the blanks around the cut. The remainder becomes the last line.
std::vector<std::string> messageLines(std::string_view message, std::size_t width) {
    std::vector<std::string> lines;
    std::string_view rest = message;
    while (rest.size() > width) {
        // The search includes index width itself, so a word that ends exactly at the limit stays
        // whole: width 5 cuts "hello world" into "hello" and "world".
        std::size_t cut = rest.rfind(' ', width);
        if (cut == std::string_view::npos || cut == 0) {
            cut = width;
        }
        std::string_view line = rest.substr(0, cut);
        while (!line.empty() && line.back() == ' ') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        rest.remove_prefix(cut);
        while (!rest.empty() && rest.front() == ' ') {
            rest.remove_prefix(1);
        }
    }
    lines.emplace_back(rest);
    return lines;
}

std::size_t terminalMessageWidth(int fd) {
    winsize size{};
    // Refusing widths under 2 keeps the result at 1 or more; 80 columns give 79.
    if (isatty(fd) != 1 || ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col < 2) {
        return messageWidth;
    }
    return static_cast<std::size_t>(size.ws_col) - 1;
}

}  // namespace vantrel
