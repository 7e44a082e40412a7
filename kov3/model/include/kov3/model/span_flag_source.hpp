// SPDX-License-Identifier: GPL-3.0-or-later
// A month's sweep that evaluates only the minutes a span of the month needs:
// a list over local days or a night touches the month before or after by a
// few hours, and need not sweep the rest of it.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "kov3/model/month_events.hpp"
#include "kov3/sweep/flag_source.hpp"
#include "kov3/sweep/month_sweep.hpp"

namespace vantrel {

// The source's flags within the minutes [first, last] of the month; before
// `first` the flags at `first`, after `last` those at `last`, asked of the
// source once each. A sweep of the month through it therefore finds exactly
// the source's events of the minutes after `first` up to `last`, and none
// elsewhere.
// Notes:    the source's instants are asked for in the sweep's order from
//           `first` on, each once, as a sweep that starts at `first` asks for
//           them; the sweep's doubled first instant of day 1 is passed on as
//           it is when `first` is that instant (no cut at the start).
class SpanFlagSource : public FlagSource {
  public:
    // Given the month's source, its year and month, and the seconds of the
    // month (from 00:00:00 UT of day 1) of the first and last minutes needed,
    // whole minutes; an empty first or last: no cut at that end.
    SpanFlagSource(FlagSource& source, int year, int month, std::optional<long> firstSecond,
                   std::optional<long> lastSecond);

    void computeFlags(const CalendarDate& instant, SweepFlags& flags) override;

  private:
    FlagSource& source_;
    std::optional<CalendarDate> first_;
    std::optional<CalendarDate> last_;
    bool firstAsked_ = false;
    SweepFlags held_{};
};

// The minutes of a month a list of the seconds [begin, end) of the month
// needs swept: an event of table minute M is listed at a second in
// (M - 60 s, M], so the minutes from the one before begin's minute to the
// one after end's. Empty at an end that the month's own end covers (begin
// within the month's first two minutes; end within the month's last minute
// or past it).
struct SweptMinutes {
    std::optional<long> firstSecond;
    std::optional<long> lastSecond;
};
SweptMinutes sweptMinutesOfSpan(long beginSecond, long endSecond, long monthSeconds);

// The events a sweep of the month through a SpanFlagSource of the minutes
// finds (sweepMonthEvents), in the same order, with the source asked for the
// same instants in the same order; nothing when stopAsked says so.
// Notes:    only the minutes from the first to the last are stepped through:
//           before the first and after the last the SpanFlagSource repeats
//           the flags it holds, which can change nothing. At a whole minute
//           the clock's instant is the same double whether the clock was
//           stepped there from day 1 or set there (clockToDate of the same
//           fields), so the source sees exactly the sweep's instants. A stop
//           is looked for before the first minute and after each minute
//           stepped through.
std::optional<std::vector<SweptEvent>> sweptSpanEvents(FlagSource& source, int year, int month,
                                                       const SweptMinutes& minutes,
                                                       const std::function<bool()>& stopAsked);

// The month's events at their seconds (monthEventSeconds) as a list of the
// span that needs the minutes gets them: for the centre's contacts with a
// cut, the span's sweep (sweptSpanEvents) refined to the second, and the
// month's turn events only when the start is not cut (a cut start lies
// after them); otherwise monthEventSeconds through a SpanFlagSource.
std::optional<std::vector<SecondEvent>> spanMonthEventSeconds(
    MonthEventSources sources, int year, int month, ContactChoice contacts,
    const SweptMinutes& minutes, const std::function<bool()>& stopAsked);

}  // namespace vantrel
