// Calendar dates to Julian Days and Julian centuries.
#pragma once

#include "shared_types.hpp"

namespace vantrel {

// Julian Day of a calendar instant (Julian calendar up to 1582 October 4,
// Gregorian from then on). The day is rounded to single precision first.
double calendarToJD(const CalendarDate& date);
// Julian centuries of 36525 days from JD 2451545.0.
double julianCenturies(double jd);

}  // namespace vantrel
