// SPDX-License-Identifier: GPL-3.0-or-later
// Jupiter's face: the longitudes of its central meridian and the Great Red
// Spot's transits of it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "vantrel/events.hpp"
#include "vantrel/options.hpp"

namespace vantrel {

// The longitude of the central meridian seen from the Earth's centre, in
// degrees from 0 to below 360, in System I (the equatorial belt's rotation),
// System II (the temperate latitudes') and System III (the magnetic field's).
struct CentralMeridians {
    double system_i_deg = 0.0;
    double system_ii_deg = 0.0;
    double system_iii_deg = 0.0;
};

// The central meridians at an instant, as kov3 --meridians gives them.
// Given:    a UTC instant in the model's years; options (its model, and
//           term_files for the theory).
// Returned: cm1, cm2, cm3 at that instant, light time taken into account.
// Notes:    the precise model reads the Swiss Ephemeris files and no term file;
//           the theory the Earth and Jupiter from the term files. The two
//           differ by up to about a degree.
// Throws:   vantrel::error: kind input for an instant outside the model's
//           years; kind data for missing files or Model::precise in a build
//           without it.
CentralMeridians central_meridians(std::chrono::sys_seconds when, const Options& options = {});

// The central meridians at one instant of a series, and what the site sees
// then when Options::site is set.
struct MeridianInstant {
    std::chrono::sys_seconds time;
    CentralMeridians meridians;
    std::optional<ObserverView> view;
};

// The central meridians at many instants, as kov3 --meridians lists them.
//   model:    the positions' source as the list's header names it, such as
//             "Swiss Ephemeris (JPL-based), observed Delta T".
//   instants: one for each instant given, in the same order.
struct MeridianSeries {
    std::string model;
    std::vector<MeridianInstant> instants;
};

// Given:    UTC instants in the model's years; options (model, term_files,
//           site, visibility, stop_requested).
// Returned: the meridians at each instant, the model opened once for all.
// Throws:   vantrel::error as central_meridians, and for a bad site; kind
//           stopped when options.stop_requested ended it.
MeridianSeries central_meridian_series(const std::vector<std::chrono::sys_seconds>& instants,
                                       const Options& options = {});

// One transit of the Great Red Spot across the central meridian.
//   time:          the instant, to the second, as kov3 --list --grs lists it.
//   longitude_deg: the spot's System II longitude then, degrees.
//   instant:       the same instant unrounded, as the search found it.
struct GrsTransit {
    std::chrono::sys_seconds time;
    double longitude_deg = 0.0;
    std::chrono::sys_time<std::chrono::duration<double>> instant{};
};

// The spot's transits whose time lies in [begin, end), in time order.
// Given:    UTC instants begin < end in the model's years; the spot's System II
//           longitude in degrees (0 to below 360), fixed, as --grs-longitude L;
//           without it the dated longitudes of grs-longitude.txt in the data
//           directory installed with the library, as --grs; options (model,
//           term_files).
// Returned: the transits of kov3 --list --grs over the same span.
// Throws:   vantrel::error: kind input for a bad span or longitude; kind data
//           for a missing or bad table or missing files.
std::vector<GrsTransit> grs_transits(std::chrono::sys_seconds begin, std::chrono::sys_seconds end,
                                     std::optional<double> longitude_deg = std::nullopt,
                                     const Options& options = {});

// Which longitude of the spot a search takes, as kov3 --list --grs with its
// options; all unset: the dated longitudes of grs-longitude.txt in the data
// directory installed with the library.
//   longitude_deg:       --grs-longitude L, System II degrees (0 to below
//                        360), fixed from the span's begin unless drifting;
//   longitude_at:        with it, the instant at which it holds (L@DATE), from
//                        which it drifts at drift_deg_per_month or else at the
//                        table's last twelve months;
//   drift_deg_per_month: --grs-drift, degrees of System II per month (a
//                        twelfth of a Julian year), -30 to 30;
//   table:               --grs-table FILE, dated longitudes to take instead
//                        of the installed table.
struct GrsSpot {
    std::optional<double> longitude_deg;
    std::optional<std::chrono::sys_seconds> longitude_at;
    std::optional<double> drift_deg_per_month;
    std::optional<std::string> table;
};

// The spot's transits of a span and the longitude they took.
//   longitude: the longitude taken, as the list's header describes it.
//   transits:  every transit whose unrounded instant lies in [begin, end), in
//              time order (the time of the last, rounded, may be end).
struct GrsTransitSeries {
    std::string longitude;
    std::vector<GrsTransit> transits;
};

// Given:    UTC instants begin < end in the model's years; the spot's
//           longitude; options (model, term_files).
// Throws:   vantrel::error: kind input for a bad span, longitude or drift;
//           kind data for a missing or bad table or missing files.
GrsTransitSeries grs_transit_series(std::chrono::sys_seconds begin, std::chrono::sys_seconds end,
                                    const GrsSpot& spot, const Options& options = {});

}  // namespace vantrel
