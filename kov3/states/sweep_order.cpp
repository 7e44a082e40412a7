// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/states/sweep_order.hpp"

#include <cmath>
#include <optional>

#include "ephem/civil_calendar.hpp"
#include "ephem/time_units.hpp"

namespace vantrel {
namespace {

// The sweep clock standing at the instant, when the instant is one the clock
// shows (a whole minute, written as clockToDate writes it).
std::optional<SweepClock> clockShowing(const CalendarDate& instant) {
    // Written as a negated range so that a NaN day is rejected too, before the cast to int.
    if (!(instant.day >= 1.0 && instant.day < 32.0) || instant.month < 1 || instant.month > 12) {
        return std::nullopt;
    }
    const int day = static_cast<int>(std::floor(instant.day));
    const auto minutes = static_cast<int>(std::lround((instant.day - day) * minutesPerDay));
    // A time in the last half minute of a day rounds up to 1440 minutes, which no clock of that
    // day shows.
    if (minutes >= minutesPerDay || day > monthLength(instant.month, instant.year)) {
        return std::nullopt;
    }
    const SweepClock clock{instant.year, instant.month, day, minutes / minutesPerHour,
                           minutes % minutesPerHour};
    // Rounding to the minute would accept an instant some seconds off, so the clock is turned back
    // into a date and must give the same instant.
    if (!sameInstant(clockToDate(clock), instant)) {
        return std::nullopt;
    }
    return clock;
}

}  // namespace

SweepOrder::SweepOrder(const ViewRequest& request) : first_(request), size_(1) {
    const std::optional<SweepClock> clock = clockShowing(request.instant);
    // An instant off the clock has no following minutes: the order keeps size 1 and holds just the
    // request itself.
    if (!clock) {
        return;
    }
    clock_ = *clock;
    firstRepeated_ =
        clock_.day == 1 && clock_.hour == 0 && clock_.minute == 0 && request.repeat == 0;
    const long long firstMinute =
        (clock_.day - 1LL) * minutesPerDay + clock_.hour * minutesPerHour + clock_.minute;
    const long long monthMinutes =
        static_cast<long long>(monthLength(clock_.month, clock_.year)) * minutesPerDay;
    // The order ends with the month's last minute. In a 30-day month (43200 minutes) a first
    // request at day 1, 0:00 gives 1 + 1 + 43199 = 43201 requests, and one at day 30, 23:59 gives
    // 1.
    size_ = 1 + (firstRepeated_ ? 1 : 0) + (monthMinutes - 1 - firstMinute);
}

ViewRequest SweepOrder::operator[](long long index) const {
    if (index == 0) {
        return first_;
    }
    if (firstRepeated_ && index == 1) {
        return ViewRequest{first_.instant, 1};
    }
    return ViewRequest{clockToDate(clockAt(index)), 0};
}

SweepClock SweepOrder::clockAt(long long index) const {
    // Zero or less covers the first instant and its repeat, which both stand at clock_.
    const long long minutesAfter = index - firstMinuteIndex();
    if (size_ == 1 || minutesAfter <= 0) {
        return clock_;
    }
    // From day 3, 10:15, 900 minutes on is 2 * 1440 + 615 + 900 = 4395, which is day 4, 1:15. The
    // month is never carried, so index must lie below the order's size.
    const long long minute = (clock_.day - 1LL) * minutesPerDay + clock_.hour * minutesPerHour +
                             clock_.minute + minutesAfter;
    return SweepClock{clock_.year, clock_.month, static_cast<int>(minute / minutesPerDay) + 1,
                      static_cast<int>(minute % minutesPerDay / minutesPerHour),
                      static_cast<int>(minute % minutesPerHour)};
}

SweepCursor::SweepCursor(const SweepOrder& order)
    : first_(order[0]),
      firstMinuteIndex_(order.firstMinuteIndex()),
      clock_(order.firstClock()),
      request_(first_) {}

// Gives the state that advancing index times from the start would reach, without the steps
// between.
SweepCursor::SweepCursor(const SweepOrder& order, long long index)
    : first_(order[0]),
      firstMinuteIndex_(order.firstMinuteIndex()),
      index_(index),
      clock_(order.clockAt(index)),
      request_(order[index]) {}

// The cursor does not know the order's size, so the caller has to check for the end before using
// the request.
void SweepCursor::advance() {
    index_ += 1;
    if (index_ <= firstMinuteIndex_) {
        // The first instant asked for once more.
        request_ = ViewRequest{first_.instant, 1};
        return;
    }
    // From a clock standing within the month, as normaliseClock leaves it.
    clock_.minute += 1;
    // The other fields change only when the minute reaches 60, so the carry is skipped for the
    // rest of the hour.
    if (clock_.minute >= minutesPerHour) {
        normaliseClock(clock_);
    }
    request_ = ViewRequest{clockToDate(clock_), 0};
}

}  // namespace vantrel
