// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/table/table_file_name.hpp"

#include <array>
#include <stdexcept>

#include "kov3/table/table_codes.hpp"

namespace vantrel {
namespace {

// The largest year that fits the four digits of the name.
constexpr int lastYear = 9999;
constexpr char digitZero = 48;
constexpr std::string_view extension = ".KOV";

}  // namespace

// Month 3 of 1998 gives "Mar1998.KOV"; year 998 keeps its leading zero as "0998".
std::string tableFileName(int month, int year) {
    if (year < 0 || year > lastYear) {
        throw std::out_of_range("year " + std::to_string(year) + " is not one of 0 to 9999");
    }
    // Each step subtracts the digits already found: 1998 gives 1, then 19 - 10 = 9, 199 - 100 - 90
    // = 9 and 1998 - 1990 = 8.
    const int d1 = year / 1000;
    const int d2 = year / 100 - 10 * d1;
    const int d3 = year / 10 - 100 * d1 - 10 * d2;
    const int d4 = year - 1000 * d1 - 100 * d2 - 10 * d3;
    std::string name(monthAbbreviation(month));
    for (const int digit : std::array<int, 4>{d1, d2, d3, d4}) {
        name += static_cast<char>(digitZero + digit);
    }
    name += extension;
    return name;
}

}  // namespace vantrel
