#include "kov3/sweep/sweep_clock.hpp"

#include <cstdint>

namespace vantrel {
namespace {

constexpr int minutesPerHour = 60;
constexpr int hoursPerDay = 24;
constexpr int monthsPerYear = 12;
constexpr double minutesPerDay = 1440.0;

}  // namespace

int monthLength(int month, int year) {
    if (month == 4 || month == 6 || month == 9 || month == 11) {
        return 30;
    }
    if (month == 2) {
        return year % 4 == 0 ? 29 : 28;
    }
    return 31;
}

void normaliseClock(SweepClock& clock) {
    const int length = monthLength(clock.month, clock.year);
    if (clock.minute >= minutesPerHour) {
        clock.minute -= minutesPerHour;
        clock.hour += 1;
    }
    if (clock.hour >= hoursPerDay) {
        clock.hour -= hoursPerDay;
        clock.day += 1;
    }
    if (clock.day > length) {
        clock.day -= length;
        clock.month += 1;
    }
    if (clock.month > monthsPerYear) {
        clock.month -= monthsPerYear;
        clock.year += 1;
    }
}

CalendarDate clockToDate(const SweepClock& clock) {
    CalendarDate date{};
    date.year = static_cast<int16_t>(clock.year);
    date.month = static_cast<int16_t>(clock.month);
    date.day = static_cast<double>(clock.day) + static_cast<double>(clock.hour) / hoursPerDay +
               static_cast<double>(clock.minute) / minutesPerDay;
    return date;
}

CalendarDate secondToDate(int year, int month, long second) {
    const long secondsPerDayLong = 86400;
    SweepClock clock{year, month, static_cast<int>(second / secondsPerDayLong) + 1, 0, 0};
    const long ofDay = second % secondsPerDayLong;
    clock.hour = static_cast<int>(ofDay / 3600);
    clock.minute = static_cast<int>(ofDay / 60 % 60);
    CalendarDate date = clockToDate(clock);
    const long secondOfMinute = ofDay % 60;
    if (secondOfMinute != 0) {
        date.day += static_cast<double>(secondOfMinute) / (minutesPerDay * 60.0);
    }
    return date;
}

}  // namespace vantrel
