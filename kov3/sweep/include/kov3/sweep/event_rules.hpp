// SPDX-License-Identifier: GPL-3.0-or-later
// A satellite's four flags from its Earth and Sun views, and the events found
// by comparing the flags of two consecutive minutes.
#pragma once

#include <vector>

#include "ephem/shared_types.hpp"
#include "kov3/table/table_codes.hpp"

namespace vantrel {

// One satellite seen from one viewer, in single precision: the geometry's
// apparent frame (satelliteGeometry: Jupiter equatorial radii, x west, y
// toward the projected pole and stretched so that the disk is the unit circle)
// with z reversed: positive when the satellite is nearer to the viewer than
// Jupiter's centre. The reference's SkyOffset has z the other way round.
struct SatelliteView {
    float x;
    float y;
    float z;
};

// Given a satellite vector as the geometry returns it (components 1 to 3,
// third positive away from the viewer). Returns x = component 1, y =
// component 2, z = minus component 3, each rounded to single precision.
SatelliteView viewFromVector(const Vector3& vector);

// The flags from the two views. With d = x*x + y*y in single precision: in
// front is d < 1 and z > 0, behind is d < 1 and z < 0. A satellite on the limb
// (d = 1) or with z = 0 has neither state of that view.
SatelliteFlags flagsFromViews(const SatelliteView& earthView, const SatelliteView& sunView);

// The events of one satellite between the previous and the current minute,
// in the order of EventKind. An eclipse change is not reported while the
// satellite is occulted now, nor an occultation change while it is eclipsed
// now; a change held back is not reported later either.
std::vector<EventKind> detectEvents(const SatelliteFlags& previous, const SatelliteFlags& current);

// Whether the state that an event of this kind enters holds in these flags
// and would not be held back: the event has happened by this instant.
bool eventStateHolds(EventKind kind, const SatelliteFlags& flags);

}  // namespace vantrel
