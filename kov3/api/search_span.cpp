// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_span.hpp"

#include "kov3/observe/local_zone.hpp"
#include "vantrel/error.hpp"

namespace vantrel {
namespace {

using std::chrono::sys_days;
using std::chrono::sys_seconds;

// Checks a search's span against a model's years and lists its UTC months. Both functions take the
// end as excluded and look at the second before it, so an end at midnight does not bring in the
// day, month or year that starts there. Rounding down with floor keeps instants before 1970, whose
// counts are negative, on their own day.
std::chrono::year_month_day civilDay(sys_seconds instant) {
    return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(instant));
}

int yearOf(sys_seconds instant) { return static_cast<int>(civilDay(instant).year()); }

}  // namespace

void checkSpan(sys_seconds begin, sys_seconds end, const YearRange& years,
               const std::string& what) {
    // Equal instants are refused as well, so from here on the last second is never before begin.
    if (!(begin < end)) {
        throw error(error::kind_type::input,
                    "the span of " + what + " must run forward; it runs from " +
                        observe::formatUtc(begin) + " to " + observe::formatUtc(end));
    }
    // With 2199 as the last year, an end of 2200-01-01 00:00:00 passes, and one second later is
    // refused.
    const sys_seconds last = end - std::chrono::seconds(1);
    if (yearOf(begin) < years.first || yearOf(last) > years.last) {
        throw error(error::kind_type::input,
                    "the span of " + what + " from " + observe::formatUtc(begin) + " to " +
                        observe::formatUtc(end) + " must lie in the years " +
                        std::to_string(years.first) + " to " + std::to_string(years.last));
    }
}

std::vector<SpanMonth> spanMonths(sys_seconds begin, sys_seconds end) {
    std::vector<SpanMonth> months;
    const std::chrono::year_month_day first = civilDay(begin);
    const std::chrono::year_month_day last = civilDay(end - std::chrono::seconds(1));
    // Adding a month carries over the year: 2027-12-31 to 2028-01-02 gives 12/2027 and 1/2028.
    for (std::chrono::year_month month = first.year() / first.month();
         month <= last.year() / last.month(); month += std::chrono::months(1)) {
        months.push_back({static_cast<int>(month.year()),
                          static_cast<int>(static_cast<unsigned>(month.month()))});
    }
    return months;
}

}  // namespace vantrel
