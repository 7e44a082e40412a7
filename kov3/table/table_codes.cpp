// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/table/table_codes.hpp"

#include <stdexcept>
#include <string>

namespace vantrel {
namespace {

// In the order of EventKind.
constexpr std::array<std::string_view, eventKindCount> eventCodes = {
    ".Tr.I.", ".Tr.E.", ".Sh.I.", ".Sh.E.", ".Ec.D.", ".Ec.R.", ".Oc.D.", ".Oc.R.",
};

// Satellite 1 (Io) to 4 (Callisto).
constexpr std::array<std::string_view, satelliteCount> romanNumerals = {
    "  I",
    " II",
    "III",
    " IV",
};

// Month 1 to 12.
constexpr std::array<std::string_view, monthCount> monthAbbreviations = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
};

// Looks up a table whose entries are numbered from 1, so month 12 reads index 11. Any other number
// throws, with what in front: "month 13 is not one of 1 to 12".
template <std::size_t N>
std::string_view entryFromOne(const std::array<std::string_view, N>& table, int number,
                              const char* what) {
    // Checked before the subtraction, because operator[] checks nothing and 0 would wrap to a huge
    // index.
    if (number < 1 || number > static_cast<int>(N)) {
        throw std::out_of_range(std::string(what) + " " + std::to_string(number) +
                                " is not one of 1 to " + std::to_string(N));
    }
    return table[number - 1];
}

}  // namespace

// The enumerator's value is the index, so a new EventKind needs its code at the same place; at()
// throws for a value past the table.
std::string_view eventCode(EventKind kind) { return eventCodes.at(static_cast<std::size_t>(kind)); }

std::string_view romanNumeral(int satellite) {
    return entryFromOne(romanNumerals, satellite, "satellite");
}

// The name carries no full stop; lines that want one add it themselves.
std::string_view monthAbbreviation(int month) {
    return entryFromOne(monthAbbreviations, month, "month");
}

}  // namespace vantrel
