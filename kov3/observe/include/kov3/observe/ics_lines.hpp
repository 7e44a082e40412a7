// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of an iCalendar file (RFC 5545): escaping and folding, shared by
// the observer's list and the mutual events.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace vantrel::observe {

// A TEXT value with backslash, semicolon, comma and line ends escaped
// (RFC 5545, 3.3.11).
std::string icsEscaped(std::string_view text);

// One content line ended by CRLF, folded so that no physical line exceeds 75
// octets; a fold never splits a UTF-8 sequence (RFC 5545, 3.1).
void writeIcsLine(std::ostream& out, std::string_view line);

// "NAME:" and the escaped text, as one content line.
void writeIcsProperty(std::ostream& out, std::string_view name, std::string_view text);

}  // namespace vantrel::observe
