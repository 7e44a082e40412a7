// SPDX-License-Identifier: GPL-3.0-or-later
// The events of Jupiter's Galilean satellites over a span of time: transits,
// shadow transits, eclipses and occultations, to the second.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "vantrel/options.hpp"

namespace vantrel {

// What a site sees at an instant, in degrees (no refraction): Jupiter's
// altitude and azimuth (from north through east), the Sun's altitude, and
// whether the instant is visible by the options' Visibility.
struct ObserverView {
    double jupiter_altitude_deg = 0.0;
    double jupiter_azimuth_deg = 0.0;
    double sun_altitude_deg = 0.0;
    bool visible = false;
};

// One event, as the program's observer's list gives it.
//   time:        the first whole second of UTC at which the new state holds
//                (rounded up to the minute, the instant of the month table).
//   satellite:   "Io", "Europa", "Ganymede" or "Callisto".
//   code:        "TrI", "TrE" (transit begins, ends), "ShI", "ShE" (shadow
//                transit), "EcD", "EcR" (eclipse disappearance, reappearance),
//                "OcD", "OcR" (occultation).
//   description: the event as a sentence, "Io's shadow begins to cross Jupiter".
//   view:        what the site sees at time, when Options::site is set; its
//                angles within 1e-7 degrees of those of the model's planets
//                summed in full, the same to two decimals, and the same
//                visibility.
//   satellite_number: the satellite's number, 1 (Io) to 4 (Callisto).
struct Event {
    std::chrono::sys_seconds time;
    std::string satellite;
    std::string code;
    std::string description;
    std::optional<ObserverView> view;
    int satellite_number = 0;
};

// The events whose time lies in [begin, end), in time order (events of one
// second in the order of the month table).
// Given:    UTC instants begin < end, both in the model's years (the last
//           second of the span in them); options.
// Returned: the events; each calendar month the span touches is searched as
//           the program searches it (kov3 --month M --year Y --list, with
//           --precise for Model::precise), so a month's events are the list's.
//           A state change between 23:59 of a month's last day and 00:00 of
//           the next, which neither month's table shows, is an event at its
//           second like any other.
// Notes:    months are searched one after another, each with one worker thread
//           per core (VANTREL_THREADS, from 1 to 1024, sets the number).
//           Searches share nothing: several threads may search at once.
// Throws:   vantrel::error: kind input for a bad span, site, visibility or a
//           bad VANTREL_THREADS; kind data for term files or Swiss Ephemeris
//           files that are missing or unreadable, or Model::precise in a build
//           without it; kind stopped when options.stop_requested ended it.
std::vector<Event> events(std::chrono::sys_seconds begin, std::chrono::sys_seconds end,
                          const Options& options = {});

// Whether this build of the library carries the model. The precise model and
// the mutual events come with the Swiss Ephemeris (Debian libswe-dev) at build
// time; they also need its files at run time (swe-sat-data, swe-basic-data).
bool model_available(Model model);

}  // namespace vantrel
