#include "kov3/console/message_lines.hpp"

namespace vantrel {

std::vector<std::string> messageLines(std::string_view message, std::size_t width) {
    std::vector<std::string> lines;
    std::string_view rest = message;
    while (rest.size() > width) {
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

}  // namespace vantrel
