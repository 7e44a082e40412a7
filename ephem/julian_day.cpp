// Calendar dates to Julian Days and Julian centuries from J2000.
#include "ephem/julian_day.hpp"

#include <cmath>
#include <cstdint>

namespace vantrel {

namespace {

constexpr float dayFactor = 30.6001f;  // single precision: 30.600099563598633
constexpr double yearLength = 365.25;
constexpr double jdOffset = 1524.5;
constexpr double j2000 = 2451545.0;
constexpr double daysPerCentury = 36525.0;

// Gregorian from 1582 October 15 on; every instant up to the end of
// 1582 October 4 is Julian. Tested on the date itself, not on Y and M.
bool isGregorian(const CalendarDate& date) {
    if (date.year != 1582) {
        return date.year > 1582;
    }
    if (date.month != 10) {
        return date.month > 10;
    }
    return std::floor(date.day) >= 5.0;
}

}  // namespace

double calendarToJD(const CalendarDate& date) {
    const float D = static_cast<float>(date.day);
    int16_t Y = date.year;
    int16_t M = date.month;
    if (M <= 2) {
        Y = static_cast<int16_t>(Y - 1);
        M = static_cast<int16_t>(M + 12);
    }
    const int16_t A = static_cast<int16_t>(Y / 100);
    const int16_t B = isGregorian(date) ? static_cast<int16_t>(A / 4 - A + 2) : int16_t{0};
    // Y + 4716 is a 16-bit sum. It would overflow from year 28052 on (28053 in
    // January and February), far beyond the years 0 to 9999 the dialogue
    // accepts, so it stays in 16 bits.
    const int16_t shiftedYear = static_cast<int16_t>(Y + 4716);
    const double yearDays = std::floor(yearLength * shiftedYear);
    const double monthDays = std::floor(static_cast<double>(dayFactor) * (M + 1));
    const double correction = B - jdOffset;
    return yearDays + monthDays + static_cast<double>(D) + correction;
}

double julianCenturies(double jd) { return (jd - j2000) / daysPerCentury; }

}  // namespace vantrel
