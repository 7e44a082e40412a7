// SPDX-License-Identifier: GPL-3.0-or-later
// What a search of the Vantrel library takes beside its span.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vantrel {

// Where the satellites' states come from.
//   precise: the Swiss Ephemeris with its JPL-based moon files, Jupiter's IAU
//            shape, each body at its own light-time instant, observed Delta T;
//            the years 1800 to 2199. In builds made with the Swiss Ephemeris.
//   theory:  the analytical satellite theory and truncated planetary series of
//            the program's tables; the years 0 to 9999. Always built.
enum class Model { precise, theory };

// Which instant of a satellite's passage an event gives, as the program's
// --contacts.
//   centre: the satellite's (or its shadow's) centre crosses the limb or the
//           edge of Jupiter's shadow, as the tables give it.
//   outer:  the first and last contacts of the disk (of its shadow's
//           penumbra) with the limb or with Jupiter's penumbra.
//   inner:  the internal contacts of the disk (of its shadow's umbra) with
//           the limb or with Jupiter's umbra.
enum class Contacts { centre, outer, inner };

// An observer's site: geodetic latitude and longitude in degrees (north and
// east positive; -90 to 90 and -180 to 180), height above the ellipsoid in
// metres (-500 to 10000).
struct Site {
    double latitude_deg = 0.0;
    double longitude_deg = 0.0;
    double height_m = 0.0;
};

// When an event counts as visible from the site: the Sun's altitude at or
// below sun_below_deg and Jupiter's at or above jupiter_above_deg (degrees,
// without refraction), as the program's --sun-below and --jupiter-above.
struct Visibility {
    double sun_below_deg = -6.0;
    double jupiter_above_deg = 5.0;
};

struct Options {
    Model model = Model::precise;
    // With a site, every event carries what the site sees of it.
    std::optional<Site> site;
    Visibility visibility;
    Contacts contacts = Contacts::centre;
    // The directory of the planetary term files planets.ndx and planets.dat;
    // unset: the data directory installed with the library
    // (<prefix>/share/vantrel/). The theory needs them, and either model
    // with a site.
    std::optional<std::string> term_files;
    // Asked between the steps of a search (each minute of a sweep, each
    // block of a longer search): once it answers true the search ends and
    // throws vantrel::error of kind stopped. It may be called from the
    // search's worker threads at once. Empty: a search runs to its end.
    std::function<bool()> stop_requested;
};

}  // namespace vantrel
