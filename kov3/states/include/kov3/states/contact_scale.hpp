// SPDX-License-Identifier: GPL-3.0-or-later
// The scale of a model's views for the contact tests of one month.
#pragma once

#include "ephem/jupiter_and_sun.hpp"
#include "ephem/term_store.hpp"
#include "kov3/sweep/contact_rule.hpp"
#include "kov3/sweep/event_seconds.hpp"

namespace vantrel {

// Given a source of views, the term store with Jupiter's and the Earth's
// terms, and a month. Returns the source's unit and disk stretch, and
// Jupiter's distance from the Sun in the middle of the month from the
// planetary terms.
// Notes:    the distance changes by less than 0.05 % in half a month, which
//           moves a shadow cone's edge by under a kilometre.
ContactScale monthContactScale(const SecondFlagSource& source, const TermStore& terms, int year,
                               int month);

// The same with Jupiter's distance from the Sun given, km.
ContactScale monthContactScale(const SecondFlagSource& source, double jupiterSunKm);

// Jupiter's distance from the Sun, km, in the middle of a month (day 15, 0h
// UT), from any source of Jupiter's and the Sun's geocentric places (the
// run's model): the length of Jupiter's place less the Sun's, Jupiter taken
// at its light-time instant, as the shadow is cast then.
double jupiterSunKm(const JupiterAndSunSource& bodies, int year, int month);

}  // namespace vantrel
