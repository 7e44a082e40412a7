// SPDX-License-Identifier: GPL-3.0-or-later
// The Great Red Spot's transits of Jupiter's central meridian as seen from the
// Earth.
#pragma once

#include <vector>

#include "kov3/face/central_meridians.hpp"
#include "kov3/face/grs_longitude.hpp"

namespace vantrel::face {

// One transit: its instant and the spot's longitude then.
struct GrsTransit {
    double jdUT;
    double longitudeDeg;  // System II, [0, 360)
};

// Every instant in [jdFrom, jdTo) at which the central meridian of System II
// passes the spot's longitude.
// Given:    the meridians' model, the spot's longitude and the span (JDs of UT).
// Returned: the transits in time order, each within 0.01 s of the crossing of
//           the model (about 1e-4 deg of rotation).
// Notes:    the meridian gains on the spot 870.27 deg a day less the spot's
//           drift; from each crossing the next is sought one turn later, and
//           each is found by Newton's steps on that rate, about four models'
//           evaluations per transit.
std::vector<GrsTransit> grsTransits(const MeridianSource& meridians, const GrsLongitude& spot,
                                    double jdFrom, double jdTo);

}  // namespace vantrel::face
