// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/contact_events.hpp"

#include "ephem/civil_calendar.hpp"
#include "ephem/time_units.hpp"
#include "kov3/states/contact_scale.hpp"
#include "kov3/sweep/contact_search.hpp"

namespace vantrel {

// Finds the contact events of one month by searching its seconds for changes of state, with a
// contact scale worked out first for that month from the Jupiter-Sun distance. The views and flags
// at second 0 are dropped, so that call counts only for what it leaves in the source, which
// monthContactScale then uses.
ContactScale monthContactScaleOfModel(SecondFlagSource& seconds, const JupiterAndSunSource& bodies,
                                      int year, int month) {
    SweepViews views{};
    SweepFlags flags{};
    seconds.viewsAtSecond(year, month, 0, views, flags);
    return monthContactScale(seconds, jupiterSunKm(bodies, year, month));
}

std::vector<SecondEvent> monthContactEvents(SecondFlagSource& seconds,
                                            const JupiterAndSunSource& bodies, int year, int month,
                                            ContactChoice choice) {
    // Counted from second 0 of the month: 30 days give 30 * 86400 = 2592000.
    const long end = static_cast<long>(monthLength(month, year)) * secondsPerDay;
    const ContactScale scale = monthContactScaleOfModel(seconds, bodies, year, month);
    return eventsOfChanges(searchSpanStates(seconds, year, month, 0, end, choice, scale).changes);
}

}  // namespace vantrel
