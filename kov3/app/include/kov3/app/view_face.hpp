// SPDX-License-Identifier: GPL-3.0-or-later
// Jupiter's face for the view at one instant: the central meridians and the
// Great Red Spot on the disk. Built with the pictures, and empty where they
// are not (no Cairo).
#pragma once

#ifdef VANTREL_HAVE_CHART

#include <string>

#include "kov3/chart/chart_data.hpp"

namespace vantrel {

// The Great Red Spot's planetographic latitude, degrees (south negative).
inline constexpr double grsLatitudeDeg = -22.0;

// Given whether the run is precise, the directory of the term files (read by
// the theory only), the instant (JD of UT) and the directory of the spot's shipped
// table. Returned: the meridians of the run's model, and the spot at its
// table's longitude where it faces the Earth. When the table cannot be read
// the spot is left out and the note says why; the meridians are still given.
chart::FaceSample viewFace(bool precise, const std::string& termDirectory, double jdUT,
                           const std::string& dataDirectory);

}  // namespace vantrel

#endif  // VANTREL_HAVE_CHART
