// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of an iCalendar file (RFC 5545): escaping and folding.
#include "kov3/observe/ics_lines.hpp"

namespace vantrel::observe {
namespace {

constexpr std::size_t foldOctets = 75;  // RFC 5545, 3.1: octets per line, line end excluded

}  // namespace

// A TEXT value with backslash, semicolon, comma and line ends escaped (RFC 5545, 3.3.11).
std::string icsEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '\\':
            case ';':
            case ',':
                out += '\\';
                out += c;
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Writes one content line, folded so that no physical line exceeds foldOctets
// octets; a fold never splits a UTF-8 sequence and continuation lines begin
// with one blank (RFC 5545, 3.1).
void writeIcsLine(std::ostream& out, std::string_view line) {
    std::size_t limit = foldOctets;
    while (line.size() > limit) {
        std::size_t cut = limit;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        out << line.substr(0, cut) << "\r\n ";
        line.remove_prefix(cut);
        limit = foldOctets - 1;
    }
    out << line << "\r\n";
}

void writeIcsProperty(std::ostream& out, std::string_view name, std::string_view text) {
    writeIcsLine(out, std::string(name) + ":" + icsEscaped(text));
}

}  // namespace vantrel::observe
