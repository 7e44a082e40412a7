// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/model/span_flag_source.hpp"

#include "ephem/time_units.hpp"
#include "kov3/sweep/sweep_clock.hpp"

namespace vantrel {

namespace {

// Minutes kept on each side of the span: the event's own minute and one more.
constexpr long marginSeconds = 2 * secondsPerMinute;

bool sameMonth(const CalendarDate& a, const CalendarDate& b) {
    return a.year == b.year && a.month == b.month;
}

}  // namespace

SpanFlagSource::SpanFlagSource(FlagSource& source, int year, int month,
                               std::optional<long> firstSecond, std::optional<long> lastSecond)
    : source_(source) {
    if (firstSecond) {
        first_ = secondToDate(year, month, *firstSecond);
    }
    if (lastSecond) {
        last_ = secondToDate(year, month, *lastSecond);
    }
}

void SpanFlagSource::computeFlags(const CalendarDate& instant, SweepFlags& flags) {
    if (first_ && sameMonth(instant, *first_) && instant.day <= first_->day) {
        if (!firstAsked_) {
            source_.computeFlags(*first_, held_);
            firstAsked_ = true;
        }
        flags = held_;
        return;
    }
    if (last_ && sameMonth(instant, *last_) && instant.day > last_->day) {
        flags = held_;
        return;
    }
    source_.computeFlags(instant, flags);
    held_ = flags;
}

SweptMinutes sweptMinutesOfSpan(long beginSecond, long endSecond, long monthSeconds) {
    SweptMinutes minutes;
    const long first = beginSecond / secondsPerMinute * secondsPerMinute - marginSeconds;
    if (first >= marginSeconds) {
        minutes.firstSecond = first;
    }
    const long last = endSecond / secondsPerMinute * secondsPerMinute + marginSeconds;
    if (last < monthSeconds - secondsPerMinute) {
        minutes.lastSecond = last;
    }
    return minutes;
}

}  // namespace vantrel
