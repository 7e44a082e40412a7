// SPDX-License-Identifier: GPL-3.0-or-later
// The eight event codes of the table, as data.
#include "validate/event_codes.hpp"

#include <array>
#include <stdexcept>

#include "ephem/galilean_satellites.hpp"

namespace vantrel {
namespace {

// Translates event codes between three forms: the state-and-begins pair, an index, and the
// six-character text. One table serves lookups by index and by text, and eventCodeIndex computes a
// row's position without searching, so the row order and that formula must change together.
struct CodeEntry {
    EventCode code;
    std::string_view text;
};

constexpr std::array<CodeEntry, eventCodeCount> codeTable{{
    {{SatelliteState::Transit, true}, ".Tr.I."},
    {{SatelliteState::Transit, false}, ".Tr.E."},
    {{SatelliteState::Shadow, true}, ".Sh.I."},
    {{SatelliteState::Shadow, false}, ".Sh.E."},
    {{SatelliteState::Eclipse, true}, ".Ec.D."},
    {{SatelliteState::Eclipse, false}, ".Ec.R."},
    {{SatelliteState::Occultation, true}, ".Oc.D."},
    {{SatelliteState::Occultation, false}, ".Oc.R."},
}};

}  // namespace

int eventCodeIndex(const EventCode& code) {
    // Two rows per state, the beginning first: Eclipse ending is the sixth row, index 5 = 2 * 2 +
    // 1, so Eclipse must have the enum value 2.
    return static_cast<int>(code.state) * 2 + (code.begins ? 0 : 1);
}

EventCode eventCodeAt(int index) {
    if (index < 0 || index >= eventCodeCount)
        throw std::out_of_range("event code index " + std::to_string(index) + " is not 0 to 7");
    return codeTable[static_cast<std::size_t>(index)].code;
}

std::string_view eventCodeText(const EventCode& code) {
    return codeTable[static_cast<std::size_t>(eventCodeIndex(code))].text;
}

std::optional<EventCode> eventCodeFromText(std::string_view text) {
    // The match is exact, dots and case included; other text gives nullopt rather than an
    // exception.
    for (const CodeEntry& entry : codeTable)
        if (entry.text == text)
            return entry.code;
    return std::nullopt;
}

std::string_view satelliteName(int satellite) {
    if (satellite < 1 || satellite > galileanCount)
        throw std::out_of_range("satellite " + std::to_string(satellite) + " is not 1 to 4");
    return galileanNames[static_cast<std::size_t>(satellite - 1)];
}

}  // namespace vantrel
