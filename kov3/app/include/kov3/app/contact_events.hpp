// SPDX-License-Identifier: GPL-3.0-or-later
// A month's events and states under the outer or inner contacts, for the
// products that show event instants (the observer's list, the pictures).
#pragma once

#include <vector>

#include "ephem/jupiter_and_sun.hpp"
#include "kov3/sweep/contact_rule.hpp"
#include "kov3/sweep/event_seconds.hpp"

namespace vantrel {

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
// Returned: every state change of the month's seconds (searchSpanStates) as
//           the table's rules give its events (eventsOfChanges), each at the
//           first whole second of its new states, in second, satellite and
//           kind order.
std::vector<SecondEvent> monthContactEvents(SecondFlagSource& seconds,
                                            const JupiterAndSunSource& bodies, int year, int month,
                                            ContactChoice choice);

}  // namespace vantrel
