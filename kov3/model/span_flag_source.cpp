// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/model/span_flag_source.hpp"

#include <cstring>

#include "ephem/time_units.hpp"
#include "kov3/sweep/event_rules.hpp"
#include "kov3/sweep/event_seconds.hpp"
#include "kov3/sweep/sweep_clock.hpp"

namespace vantrel {

namespace {

// Minutes kept on each side of the span: the event's own minute and one more.
constexpr long marginSeconds = 2 * secondsPerMinute;

// The cuts hold only within their own month; an instant of another month goes straight to the
// source.
bool sameMonth(const CalendarDate& a, const CalendarDate& b) {
    return a.year == b.year && a.month == b.month;
}

// The sweep's clock at a whole minute of the month (its second from 00:00:00
// of day 1), with the fields a sweep stepped there from day 1 holds.
SweepClock clockAtSecond(int year, int month, long second) {
    // Second 93780 leaves 7380 s after one whole day, which gives day 2, hour 2 and minute 123 %
    // 60 = 3. The second must not be negative: division truncates towards zero and would give day
    // 1 with a negative minute or hour.
    const long ofDay = second % secondsPerDay;
    return SweepClock{year, month, static_cast<int>(second / secondsPerDay) + 1,
                      static_cast<int>(ofDay / secondsPerHour),
                      static_cast<int>(ofDay / secondsPerMinute % minutesPerHour)};
}

// The events between the minute before and this one, as the sweep logs them:
// by satellite, each satellite's in detectEvents' order.
void logChanges(const SweepClock& clock, const SweepFlags& before, const SweepFlags& after,
                std::vector<SweptEvent>& events) {
    // A quick way out for a minute in which nothing changed, before any satellite is looked at.
    if (std::memcmp(before.data(), after.data(), sizeof(SweepFlags)) == 0) {
        return;
    }
    for (int satellite = 1; satellite <= satelliteCount; ++satellite) {
        const auto k = static_cast<std::size_t>(satellite - 1);
        if (before[k] == after[k]) {
            continue;
        }
        for (const EventKind kind : detectEvents(before[k], after[k])) {
            events.push_back({clock.day, clock.hour, clock.minute, satellite, kind});
        }
    }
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
    // The first minute itself is included, so it too is answered from held_. Whatever early
    // instant is asked for, the source is asked for first_, and only once.
    if (first_ && sameMonth(instant, *first_) && instant.day <= first_->day) {
        if (!firstAsked_) {
            source_.computeFlags(*first_, held_);
            firstAsked_ = true;
        }
        flags = held_;
        return;
    }
    // The last minute itself still goes to the source. After it, held_ has the flags of the latest
    // instant evaluated, which are those of the last minute only if the instants are asked for in
    // rising order.
    if (last_ && sameMonth(instant, *last_) && instant.day > last_->day) {
        flags = held_;
        return;
    }
    source_.computeFlags(instant, flags);
    held_ = flags;
}

std::optional<std::vector<SweptEvent>> sweptSpanEvents(FlagSource& source, int year, int month,
                                                       const SweptMinutes& minutes,
                                                       const std::function<bool()>& stopAsked) {
    const auto stopped = [&] { return stopAsked && stopAsked(); };
    if (stopped()) {
        return std::nullopt;
    }
    SpanFlagSource span(source, year, month, minutes.firstSecond, minutes.lastSecond);
    // The sweep's start: the flags of 00:00 of day 1, then every minute from
    // that one on.
    SweepFlags previous{};
    // With a cut start this already returns the flags at firstSecond, not those of 00:00. The
    // loop's first pass then gets the same held flags and logs nothing, so the first minute serves
    // only as the state to compare with.
    span.computeFlags(clockToDate(SweepClock{year, month, 1, 0, 0}), previous);
    long second = minutes.firstSecond.value_or(0);
    SweepClock clock = clockAtSecond(year, month, second);
    std::vector<SweptEvent> events;
    SweepFlags current{};
    for (;;) {
        span.computeFlags(clockToDate(clock), current);
        logChanges(clock, previous, current, events);
        previous = current;
        // Tested for equality, so lastSecond must be a whole minute not before the start;
        // otherwise the loop runs on to the month's end.
        if (minutes.lastSecond && second == *minutes.lastSecond) {
            return events;
        }
        // second and clock are stepped together and must name the same minute: second decides
        // where the loop ends, clock gives the instant asked for and the time logged.
        second += secondsPerMinute;
        clock.minute += 1;
        if (clock.minute >= minutesPerHour) {
            normaliseClock(clock);
        }
        // After 23:59 of the last day the clock moves into the next month; its 00:00 is not
        // evaluated here, as that change belongs to the next month's turn.
        if (clock.month != month) {
            return events;
        }
        if (stopped()) {
            return std::nullopt;
        }
    }
}

std::optional<std::vector<SecondEvent>> spanMonthEventSeconds(
    MonthEventSources sources, int year, int month, ContactChoice contacts,
    const SweptMinutes& minutes, const std::function<bool()>& stopAsked) {
    // For outer and inner contacts monthEventSeconds does not read the flags, so the minutes cut
    // nothing and the events of the whole month are returned. Without any cut the wrapper passes
    // each instant on.
    if (contacts != ContactChoice::Centre || (!minutes.firstSecond && !minutes.lastSecond)) {
        SpanFlagSource spanFlags(sources.flags, year, month, minutes.firstSecond,
                                 minutes.lastSecond);
        return monthEventSeconds({spanFlags, sources.seconds, sources.bodies}, year, month,
                                 contacts, stopAsked);
    }
    const std::optional<std::vector<SweptEvent>> swept =
        sweptSpanEvents(sources.flags, year, month, minutes, stopAsked);
    if (!swept) {
        return std::nullopt;
    }
    std::vector<SecondEvent> events;
    // A cut start is at least second 120 (sweptMinutesOfSpan), well after the turn's seconds of
    // -59 to 0.
    if (!minutes.firstSecond) {
        events = monthTurnEvents(sources.seconds, year, month);
    }
    const std::vector<SecondEvent> refined = refineToSeconds(*swept, year, month, sources.seconds);
    events.insert(events.end(), refined.begin(), refined.end());
    return events;
}

SweptMinutes sweptMinutesOfSpan(long beginSecond, long endSecond, long monthSeconds) {
    SweptMinutes minutes;
    // Rounded down to the minute, then two minutes back: begin 36030 (10:00:30) gives 36000 - 120
    // = 35880, or 09:58. That minute is only compared with, so events are found from 09:59 on.
    const long first = beginSecond / secondsPerMinute * secondsPerMinute - marginSeconds;
    // Begin 239 gives 60 and no cut, begin 240 gives 120 and a cut. A begin before the month fails
    // the test too, so a kept first is never negative.
    if (first >= marginSeconds) {
        minutes.firstSecond = first;
    }
    // End 39630 (11:00:30) gives 39600 + 120 = 39720, or 11:02. Being a whole minute, it is one
    // that sweptSpanEvents' steps land on.
    const long last = endSecond / secondsPerMinute * secondsPerMinute + marginSeconds;
    // A last minute at 23:59 of the month's last day or later would cut nothing, so it is left
    // empty and the sweep ends with the month.
    if (last < monthSeconds - secondsPerMinute) {
        minutes.lastSecond = last;
    }
    return minutes;
}

}  // namespace vantrel
