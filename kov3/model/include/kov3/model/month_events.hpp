// SPDX-License-Identifier: GPL-3.0-or-later
// The events of one month at their seconds, as the observer's list and the
// library give them: the table's sweep refined to the second for the
// centre's contacts, the search of every state change for the outer and inner
// ones, and the changes at the turn of the month, which no month's table
// shows.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "ephem/jupiter_and_sun.hpp"
#include "kov3/console/console.hpp"
#include "kov3/sweep/contact_rule.hpp"
#include "kov3/sweep/event_seconds.hpp"
#include "kov3/sweep/flag_source.hpp"
#include "kov3/sweep/month_sweep.hpp"

namespace vantrel {

// The month's events as the table has them, at their whole minutes, from a
// sweep without a table that shows nothing on the console; stopped is set
// when the console's stop check ended the sweep early.
std::vector<SweptEvent> sweepMonthEvents(FlagSource& flags, int month, int year, Console& console,
                                         bool& stopped);

// The events whose new state first holds after 23:59 of the last day of the
// month before and by 00:00 of day 1 of this one, at their seconds (from -59
// to 0, counted from 00:00:00 of day 1), in satellite and then table order.
// Given a source of the model at any second.
// Notes:    each month's sweep takes the states of its first minute as its
//           start and ends with the last minute of its last day, so the
//           table of neither month shows these; the same rules (detectEvents
//           on the states at 23:59 and 00:00) and the same halving to the
//           second as refineToSeconds find them here.
std::vector<SecondEvent> monthTurnEvents(SecondFlagSource& seconds, int year, int month);

// The scale of a month's contact tests in the run's model.
// Given:    the source of the views (evaluated once here, at the month's first
//           second, which sets its disk), the source of Jupiter's and the Sun's
//           places, the year and month.
// Returned: the source's unit and disk stretch and Jupiter's distance from the
//           Sun in the middle of the month (monthContactScale, jupiterSunKm).
ContactScale monthContactScaleOfModel(SecondFlagSource& seconds, const JupiterAndSunSource& bodies,
                                      int year, int month);

// The month's events timed at the chosen contacts.
// Given:    as monthContactScaleOfModel, and the contact choice.
// Returned: every state change of the month's seconds, from the last
//           second of the month before (so that a change at 00:00:00 of day 1
//           is this month's) (searchSpanStates) as
//           the table's rules give its events (eventsOfChanges), each at the
//           first whole second of its new states, in second, satellite and
//           kind order.
std::vector<SecondEvent> monthContactEvents(SecondFlagSource& seconds,
                                            const JupiterAndSunSource& bodies, int year, int month,
                                            ContactChoice choice);

// The sources of a month's events, all of one model; bodies is needed only
// for the outer and inner contacts (Jupiter's distance from the Sun sets the
// contacts' scale).
struct MonthEventSources {
    FlagSource& flags;
    SecondFlagSource& seconds;
    const JupiterAndSunSource* bodies;
};

// The month's events at their seconds from 00:00:00 UT of day 1: for the
// centre those of the month's table refined to the second with those of the
// month's turn before them (monthTurnEvents); for outer or inner contacts
// every state change from 00:00:00 of day 1 (a change at that very second
// included) to the month's end. Same order as the list: by second within a
// minute in the table's order. Returns nothing when stopAsked answered true
// during the search.
std::optional<std::vector<SecondEvent>> monthEventSeconds(MonthEventSources sources, int year,
                                                          int month, ContactChoice contacts,
                                                          const std::function<bool()>& stopAsked);

}  // namespace vantrel
