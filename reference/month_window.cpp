// SPDX-License-Identifier: GPL-3.0-or-later
// The instants a month's sweep covers.
#include "reference/month_window.hpp"

#include <stdexcept>
#include <string>

#include "ephem/civil_calendar.hpp"

namespace vantrel {

MonthWindow monthWindow(int year, int month) {
    if (month < 1 || month > 12)
        throw std::invalid_argument("month " + std::to_string(month) + " is not 1 to 12");
    return {year, month, civilToJD(year, month, 1, 0, 0),
            civilToJD(year, month, monthLength(month, year), 23, 59)};
}

}  // namespace vantrel
