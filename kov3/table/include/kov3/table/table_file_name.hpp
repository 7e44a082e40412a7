// SPDX-License-Identifier: GPL-3.0-or-later
// The name of a month's table file.
#pragma once

#include <string>

namespace vantrel {

// The month's abbreviation, the year's four digits worked out one by one
// (thousands, hundreds, tens, units; leading zeros kept) and ".KOV": month 3
// of 1998 gives "Mar1998.KOV", month 7 of 998 "Jul0998.KOV". Month 1 to 12,
// year 0 to 9999; throws std::out_of_range naming the value otherwise.
std::string tableFileName(int month, int year);

}  // namespace vantrel
