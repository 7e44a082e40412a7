// SPDX-License-Identifier: GPL-3.0-or-later
// The program's screens: the title screen, the header drawn for the sweep,
// the end screen's times and the credits screen.
#pragma once

#include <string>
#include <string_view>

#include "kov3/console/console.hpp"

namespace vantrel {

// Clears the screen and writes the title screen's 18 lines from row 1; the
// cursor is left on row 19.
void showTitleScreen(Console& console);

// Draws rows 1 to 14 for the sweep: where the table goes, the key box, the
// month searched and the day line of day 1. The progress display follows on
// row 15.
void drawSearchHeader(Console& console, std::string_view fileName, int month, int year);

// Writes, from where the sweep left the cursor, the start time of the search
// and the stop time (both hh:mm:ss), the table file's path on a line of its
// own, and an empty line.
void showSearchTimes(Console& console, std::string_view startTime, std::string_view stopTime,
                     std::string_view tablePath);

// Sets the 80 by 25 text screen, clears it and writes the credits from row 11.
// The screen is left as it is when the program ends.
void showCreditsScreen(Console& console);

}  // namespace vantrel
