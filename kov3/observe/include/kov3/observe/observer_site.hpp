// SPDX-License-Identifier: GPL-3.0-or-later
// The observer's site as typed: "LAT,LON[,HEIGHT]".
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "ephem/observer_site.hpp"

namespace vantrel::observe {

// A site that cannot be read or lies outside the Earth's coordinates; the
// message names the text and what is wrong with it.
class SiteError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// Geodetic latitude and longitude (east positive) in degrees, height in metres.
struct ObserverSite {
    double latitudeDeg;
    double longitudeDeg;
    double heightM;

    // The same site in radians, for the ephem routines.
    GeodeticSite geodetic() const;
    // "48.8530 N, 2.3499 E, 35 m".
    std::string describe() const;
};

// Reads "LAT,LON" or "LAT,LON,HEIGHT": decimal degrees (latitude -90 to 90,
// longitude -180 to 180, east positive) and metres (default 0, -500 to 10000).
// Blanks around the numbers are allowed. Throws SiteError naming the text and
// the part at fault: a missing or extra field, a malformed number (including
// inf and nan), or a value out of range.
ObserverSite parseSite(std::string_view text);

}  // namespace vantrel::observe
