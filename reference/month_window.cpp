// Julian Days of civil instants and the instants a month's sweep covers.
#include "reference/month_window.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace vantrel {

double civilToJD(int year, int month, int day, int hour, int minute, double second) {
    int y = year;
    int m = month;
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    const bool gregorian =
        year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 15)));
    const int a = y / 100;
    const int b = gregorian ? 2 - a + a / 4 : 0;
    const double dayFraction = (hour + (minute + second / 60.0) / 60.0) / 24.0;
    return std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) + day + b - 1524.5 +
           dayFraction;
}

std::string formatInstant(double jdUT) {
    // Whole seconds first, so that 59.6 s carries into the minute.
    const double seconds = std::round((jdUT + 0.5) * 86400.0);
    const double z = std::floor(seconds / 86400.0);
    const auto secondOfDay = static_cast<long>(seconds - z * 86400.0);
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
                  secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
    return text;
}

int sweepMonthLength(int month, int year) {
    if (month == 2)
        return year % 4 == 0 ? 29 : 28;
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return 30;
    return 31;
}

MonthWindow monthWindow(int year, int month) {
    if (month < 1 || month > 12)
        throw std::invalid_argument("month " + std::to_string(month) + " is not 1 to 12");
    return {year, month, civilToJD(year, month, 1, 0, 0),
            civilToJD(year, month, sweepMonthLength(month, year), 23, 59)};
}

}  // namespace vantrel
