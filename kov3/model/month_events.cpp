// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/model/month_events.hpp"

#include "ephem/civil_calendar.hpp"
#include "ephem/time_units.hpp"
#include "kov3/model/silent_console.hpp"
#include "kov3/states/contact_scale.hpp"
#include "kov3/sweep/contact_search.hpp"
#include "kov3/sweep/event_rules.hpp"

namespace vantrel {

// Times a month's events by two routes that meet in monthEventSeconds. For the centre, a sweep by
// minutes finds the events, refineToSeconds places them at their seconds, and the changes between
// 23:59 and 00:00 are found apart and put in front. For the other contacts a search over the
// month's seconds gives the state changes directly, once the contact scale has been taken from the
// same source. A stop makes either route return nothing rather than a partial list.
std::vector<SweptEvent> sweepMonthEvents(FlagSource& flags, int month, int year, Console& console,
                                         bool& stopped) {
    std::vector<SweptEvent> events;
    MonthSweep sweep;
    startSweep(sweep, flags, month, year);
    sweep.eventLog = &events;
    // A stop already asked for skips the sweep altogether. Any end other than MonthDone also
    // counts as stopped, and the events may then cover only part of the month.
    stopped = console.stopRequested() ||
              runSweepWithoutTable(sweep, flags, console) != SweepEnd::MonthDone;
    return events;
}

std::vector<SecondEvent> monthTurnEvents(SecondFlagSource& seconds, int year, int month) {
    SweepFlags before{};
    SweepFlags after{};
    // Second -60 is 23:59:00 of the last day of the month before, second 0 is 00:00:00 of day 1.
    seconds.flagsAtSecond(year, month, -secondsPerMinute, before);
    seconds.flagsAtSecond(year, month, 0, after);
    std::vector<SweptEvent> turn;
    for (int satellite = 1; satellite <= satelliteCount; ++satellite) {
        const auto k = static_cast<std::size_t>(satellite - 1);
        for (const EventKind kind : detectEvents(before[k], after[k])) {
            // Entered under minute 00:00 of day 1, the end of the minute in which the change fell,
            // so that the refinement looks between second -60 and second 0.
            turn.push_back({1, 0, 0, satellite, kind});
        }
    }
    return turn.empty() ? std::vector<SecondEvent>{} : refineToSeconds(turn, year, month, seconds);
}

ContactScale monthContactScaleOfModel(SecondFlagSource& seconds, const JupiterAndSunSource& bodies,
                                      int year, int month) {
    SweepViews views{};
    SweepFlags flags{};
    // The views and flags are thrown away: the call is made for the disk it sets in the source, so
    // it must come before monthContactScale reads that source.
    seconds.viewsAtSecond(year, month, 0, views, flags);
    return monthContactScale(seconds, jupiterSunKm(bodies, year, month));
}

std::vector<SecondEvent> monthContactEvents(SecondFlagSource& seconds,
                                            const JupiterAndSunSource& bodies, int year, int month,
                                            ContactChoice choice) {
    const long end = static_cast<long>(monthLength(month, year)) * secondsPerDay;
    const ContactScale scale = monthContactScaleOfModel(seconds, bodies, year, month);
    // From the last second of the month before, so that a change at 00:00:00
    // of day 1 is one of this month's; the month before ends the second
    // before it.
    return eventsOfChanges(searchSpanStates(seconds, year, month, -1, end, choice, scale).changes);
}

std::optional<std::vector<SecondEvent>> monthEventSeconds(MonthEventSources sources, int year,
                                                          int month, ContactChoice contacts,
                                                          const std::function<bool()>& stopAsked) {
    if (contacts == ContactChoice::Centre) {
        SilentConsole console(stopAsked);
        bool stopped = false;
        const std::vector<SweptEvent> swept =
            sweepMonthEvents(sources.flags, month, year, console, stopped);
        if (stopped) {
            return std::nullopt;
        }
        // Turn events lie at seconds -59 to 0 and those of the table's first new minute, 00:01, at
        // 1 to 60, so putting them first keeps the list in order without a sort.
        std::vector<SecondEvent> events = monthTurnEvents(sources.seconds, year, month);
        const std::vector<SecondEvent> refined =
            refineToSeconds(swept, year, month, sources.seconds);
        events.insert(events.end(), refined.begin(), refined.end());
        return events;
    }
    // bodies is dereferenced here unchecked, so it may be null only for the centre's contacts.
    std::vector<SecondEvent> events =
        monthContactEvents(sources.seconds, *sources.bodies, year, month, contacts);
    // The stop is asked about once, after the search has run to its end; its events are then
    // dropped.
    if (stopAsked && stopAsked()) {
        return std::nullopt;
    }
    return events;
}

}  // namespace vantrel
