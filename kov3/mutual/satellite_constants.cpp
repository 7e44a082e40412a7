// SPDX-License-Identifier: GPL-3.0-or-later
// The row of one Galilean satellite.
#include "kov3/mutual/satellite_constants.hpp"

#include <stdexcept>
#include <string>

namespace vantrel {

const GalileanConstants& galilean(int satellite) {
    if (satellite < 1 || satellite > galileanCount)
        throw std::out_of_range("satellite " + std::to_string(satellite) + " is not 1 to 4");
    return galileanTable[static_cast<std::size_t>(satellite - 1)];
}

}  // namespace vantrel
