// SPDX-License-Identifier: GPL-3.0-or-later
// The mutual events of the Galilean satellites: one satellite occulting or
// eclipsing another, in the seasons around Jupiter's equinoxes.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "vantrel/events.hpp"
#include "vantrel/options.hpp"

namespace vantrel {

// One mutual event, with the fields of the program's CSV (kov3 --mutual
// --format csv). Times are UTC at the Earth's centre, rounded to the nearest
// second.
//   begin, end:          the first and last outer contact: of the two disks
//                        for an occultation, of the target with the penumbra
//                        for an eclipse.
//   maximum:             the least separation of the centres (occultation) or
//                        of the target's centre from the shadow's axis.
//   umbra_begin/_end:    eclipses: the first and last contact with the umbra
//                        (or antumbra); unset for occultations and type Q.
//   event:               "iOj" (i occults j) or "iEj" (i eclipses j), such as
//                        "2O1" or "3E1".
//   type:                "P" partial, "A" annular, "T" total, "Q" penumbral
//                        only.
//   magnitude:           the fraction of the target's diameter covered at
//                        maximum (for A the ratio of the diameters; 0 for Q).
//   flux_drop:           the fraction of the target's own light lost at
//                        maximum.
//   separation_arcsec:   the least separation seen from the Earth's centre.
//   jupiter_distance_radii: the target's distance from Jupiter's centre on
//                        the sky at maximum, in Jupiter equatorial radii.
//   second_minimum:      a double event's other minimum of the separation (the
//                        deepest of the others where there are more); unset for
//                        an event with one minimum.
//   second_flux_drop:    the fraction of the target's own light lost at
//                        second_minimum; set with it.
//   flags:               the satellite behind, eclipsed by or in front of
//                        Jupiter at maximum: "io_occulted_by_jupiter",
//                        "europa_eclipsed_by_jupiter", "ganymede_transiting".
//   view:                what the site sees at maximum, when Options::site is
//                        set: Jupiter and the Sun from the Swiss Ephemeris
//                        files, and visible only where the sky allows it and
//                        neither satellite is then behind Jupiter or in its
//                        shadow (as kov3 --mutual --site says "yes").
struct MutualPhenomenon {
    std::chrono::sys_seconds begin;
    std::chrono::sys_seconds maximum;
    std::chrono::sys_seconds end;
    std::optional<std::chrono::sys_seconds> umbra_begin;
    std::optional<std::chrono::sys_seconds> umbra_end;
    std::string event;
    std::string type;
    double magnitude = 0.0;
    double flux_drop = 0.0;
    double separation_arcsec = 0.0;
    double jupiter_distance_radii = 0.0;
    std::vector<std::string> flags;
    std::optional<std::chrono::sys_seconds> second_minimum;
    std::optional<double> second_flux_drop;
    std::optional<ObserverView> view;
};

// The mutual events whose maximum lies in [begin, end), in order of maximum.
// Given:    UTC instants begin < end, at most 1096 days apart, in the years
//           1800 to 2199; options (its site and visibility; the events and
//           the site's view always come from the Swiss Ephemeris, whatever its
//           model, and read no term file).
// Returned: the events of kov3 --mutual over the same span. Every event lasting
//           a second or more is found.
// Notes:    the search runs on one worker thread per core (VANTREL_THREADS).
// Throws:   vantrel::error: kind input for a bad span or site; kind data for
//           missing files, or in a build without the Swiss Ephemeris.
std::vector<MutualPhenomenon> mutual_events(std::chrono::sys_seconds begin,
                                            std::chrono::sys_seconds end,
                                            const Options& options = {});

}  // namespace vantrel
