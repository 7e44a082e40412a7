// SPDX-License-Identifier: GPL-3.0-or-later
// The range of time that one month's table covers. The civil instants'
// Julian Days and their text (civilToJD, formatInstant) come with it from
// civil_time.hpp.
#pragma once

#include "ephem/civil_time.hpp"

namespace vantrel {

// A month of the table: its first swept instant (00:00 UT of day 1) and its
// last (23:59 UT of its last day by monthLength), as JDs of UT.
struct MonthWindow {
    int year;
    int month;
    double firstInstant;
    double lastInstant;
};

// Throws std::invalid_argument naming the month when it is not 1 to 12.
MonthWindow monthWindow(int year, int month);

}  // namespace vantrel
