// SPDX-License-Identifier: GPL-3.0-or-later
// Julian Days of civil instants and the instants a month's sweep covers.
#include "reference/month_window.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "ephem/civil_calendar.hpp"
#include "ephem/time_units.hpp"

namespace vantrel {

double civilToJD(int year, int month, int day, int hour, int minute, double second) {
    const bool gregorian =
        year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 15)));
    const double dayFraction =
        (hour + (minute + second / secondsPerMinute) / minutesPerHour) / hoursPerDay;
    return jdOfDayZero(year, month, gregorian) + day + dayFraction;
}

std::string formatInstant(double jdUT) {
    // Whole seconds first, so that 59.6 s carries into the minute.
    const double seconds = std::round((jdUT + 0.5) * secondsPerDay);
    const double z = std::floor(seconds / secondsPerDay);
    const auto secondOfDay = static_cast<long>(seconds - z * secondsPerDay);
    const double alpha = std::floor((z - 1867216.25) / 36524.25);
    const double a = z + 1 + alpha - std::floor(alpha / 4);
    const double b = a + 1524;
    const double c = std::floor((b - 122.1) / 365.25);
    const double d = std::floor(365.25 * c);
    const double e = std::floor((b - d) / 30.6001);
    const auto day = static_cast<int>(b - d - std::floor(30.6001 * e));
    const int month = static_cast<int>(e < 14 ? e - 1 : e - 13);
    const int year = static_cast<int>(month > 2 ? c - 4716 : c - 4715);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02ld:%02ld:%02ld", year, month, day,
                  secondOfDay / secondsPerHour, secondOfDay / secondsPerMinute % minutesPerHour,
                  secondOfDay % secondsPerMinute);
    return text;
}

MonthWindow monthWindow(int year, int month) {
    if (month < 1 || month > 12)
        throw std::invalid_argument("month " + std::to_string(month) + " is not 1 to 12");
    return {year, month, civilToJD(year, month, 1, 0, 0),
            civilToJD(year, month, monthLength(month, year), 23, 59)};
}

}  // namespace vantrel
