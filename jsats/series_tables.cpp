// SPDX-License-Identifier: GPL-3.0-or-later
// The series of a satellite by its number.
#include "jsats/series_tables.hpp"

#include <stdexcept>
#include <string>

namespace vantrel {

// Maps the satellite numbers 1 to 4 to their constant series and returns a reference, so nothing
// is copied; a number such as 0 or 5 throws std::invalid_argument with the number in its message.
const SatelliteSeries& satelliteSeries(int satellite) {
    switch (satellite) {
        case 1:
            return satelliteISeries;
        case 2:
            return satelliteIISeries;
        case 3:
            return satelliteIIISeries;
        case 4:
            return satelliteIVSeries;
        default:
            throw std::invalid_argument("satelliteSeries: satellite number " +
                                        std::to_string(satellite) + " is outside 1 to 4");
    }
}

}  // namespace vantrel
