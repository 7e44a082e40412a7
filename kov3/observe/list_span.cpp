// SPDX-License-Identifier: GPL-3.0-or-later
// The list's span: days of the observer's calendar, or one night.
#include "kov3/observe/list_span.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "ephem/civil_calendar.hpp"
#include "kov3/observe/steady_sky.hpp"

namespace vantrel::observe {

namespace {

using std::chrono::hours;
using std::chrono::seconds;
using std::chrono::sys_days;

// Turns a pair of local dates, or one evening, into a span of two UT instants with a printable
// name. For days, both midnights go through the zone. For a night, the Sun's altitude is sampled
// from local noon to the next in twilightStep strides, and a stride where darkness begins or ends
// is halved down to the second. Sampling and halving ask the same ProvedTest, so one evaluation
// can answer for several instants.
constexpr seconds twilightStep{300};

std::string isoDate(sys_days day) {
    const std::chrono::year_month_day date{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// The end date is exclusive, so 1 December to 1 January is a whole month; adding months{1} carries
// into the next year by itself.
bool wholeMonth(sys_days from, sys_days to) {
    const std::chrono::year_month_day first{from};
    return first.day() == std::chrono::day{1} &&
           to == sys_days{first.year() / first.month() / 1 + std::chrono::months{1}};
}

// The first second in (before, after] at which dark(t) equals dark(after);
// the two ends differ.
UtSeconds changeSecond(UtSeconds before, UtSeconds after,
                       const std::function<bool(UtSeconds)>& dark) {
    // Each pass keeps this answer at after and the opposite one at before, so a 300-second stride
    // closes to one second in 9 halvings.
    const bool later = dark(after);
    while (after - before > seconds(1)) {
        const UtSeconds middle = before + (after - before) / 2;
        (dark(middle) == later ? after : before) = middle;
    }
    return after;
}

}  // namespace

ListSpan daySpan(sys_days from, sys_days to, const LocalZone& zone) {
    ListSpan span{zone.toUt(from), zone.toUt(to), ""};
    if (zone.name() == "UTC" && wholeMonth(from, to)) {
        const std::chrono::year_month_day first{from};
        span.name = std::string(monthNames[static_cast<unsigned>(first.month()) - 1]) + " " +
                    std::to_string(static_cast<int>(first.year())) + " (UT month)";
    } else {
        // The date to is excluded from the span, so the name shows the day before it: 1 March to 8
        // March reads as the 1st to the 7th.
        span.name = isoDate(from) + " to " + isoDate(to - std::chrono::days(1)) +
                    (zone.name() == "UTC" ? " (days of UT)" : " (local days)");
    }
    return span;
}

ListSpan nightSpan(sys_days evening, const LocalZone& zone,
                   const std::function<double(UtSeconds)>& sunAltitudeDeg, double sunBelowDeg) {
    const UtSeconds noon = zone.toUt(evening + hours(12));
    const UtSeconds nextNoon = zone.toUt(evening + std::chrono::days(1) + hours(12));
    // The Sun's altitude says how long it is proved to stay on its side of the
    // limit; the instants within that are answered without an evaluation.
    ProvedTest provedDark([&](UtSeconds t) {
        const double altitude = sunAltitudeDeg(t);
        return SteadyAnswer{altitude <= sunBelowDeg,
                            steadyFor(altitude - sunBelowDeg, altitudeRateBoundDegPerSecond)};
    });
    // Captures by reference, because a std::function built from provedDark itself would hold a
    // copy with its own record of evaluations.
    const std::function<bool(UtSeconds)> dark = [&](UtSeconds t) { return provedDark(t); };
    bool before = dark(noon);
    std::optional<UtSeconds> dusk;
    if (before) {
        dusk = noon;
    }
    // Stands when the Sun stays down to the end; if it was also down at the first noon, the night
    // runs from noon to noon.
    UtSeconds dawn = nextNoon;
    for (UtSeconds t = noon; t < nextNoon;) {
        const UtSeconds next = std::min(t + twilightStep, nextNoon);
        const bool now = dark(next);
        if (!before && now && !dusk) {
            dusk = changeSecond(t, next, dark);
        } else if (before && !now && dusk) {
            dawn = changeSecond(t, next, dark);
            break;
        }
        before = now;
        t = next;
    }
    if (!dusk) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%.1f", sunBelowDeg);
        throw NightError("the night of " + isoDate(evening) + ": the Sun does not go down to " +
                         limit + " deg at the site between local noon and the next noon");
    }
    return ListSpan{*dusk, dawn, "the night of " + isoDate(evening)};
}

}  // namespace vantrel::observe
