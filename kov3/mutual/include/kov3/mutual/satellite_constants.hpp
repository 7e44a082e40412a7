// SPDX-License-Identifier: GPL-3.0-or-later
// The Galilean satellites' sizes, brightness and speeds that the mutual-event
// geometry uses (the table lives with the other bodies' sizes in ephem).
#pragma once

#include "ephem/body_constants.hpp"

namespace vantrel {

// The row of satellite 1 to 4; throws std::out_of_range for any other number.
const GalileanConstants& galilean(int satellite);

}  // namespace vantrel
