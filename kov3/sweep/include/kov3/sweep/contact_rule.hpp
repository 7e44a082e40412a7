// SPDX-License-Identifier: GPL-3.0-or-later
// Which contact of a satellite's disk (or its shadow's) with Jupiter's limb an
// event is timed at, and the satellite's four states under that contact.
//
// centre: the satellite's centre, or its shadow's, crossing the limb; the
//   table's own rule (flagsFromViews).
// outer:  first and last contact. A transit or an occultation begins when the
//   satellite's disk first touches the limb and ends when it last leaves it;
//   a shadow transit when the penumbra of the satellite's shadow first touches
//   the limb and last leaves it; an eclipse when the satellite's disk first
//   touches Jupiter's penumbra and last leaves it.
// inner:  the internal contacts. The whole disk on (or behind) the planet;
//   the shadow's umbra wholly on the disk; the satellite's disk wholly inside
//   Jupiter's umbra.
// Every ingress is thus timed outer <= centre <= inner and every egress the
// reverse. A contact lies the disk's radius, over the speed across the limb,
// from the centre's instant; the penumbrae add their growth over the
// satellite's distance from Jupiter. Median offsets from the centre's instant
// over January to August 2016 (kov3 --list --format csv --contacts C, each
// month), outer and inner:
//   transit, occultation:  Io 1.8 and 1.8 min, Europa 2.0 and 2.0, Ganymede
//                          4.6 and 4.6, Callisto 9 and 9.5 (far more when
//                          grazing);
//   shadow transit:        Io 2.2 and 1.5, Europa 2.8 and 1.3, Ganymede 6.2
//                          and 3.1, Callisto 14 and 3;
//   eclipse:               Io 2.2 and 2.2, Europa 2.8 and 2.7, Ganymede 6.5
//                          and 6.3, Callisto 15 and 15.
#pragma once

#include <optional>
#include <string_view>

#include "ephem/shared_types.hpp"
#include "kov3/sweep/event_seconds.hpp"

namespace vantrel {

enum class ContactChoice { Centre, Outer, Inner };

// "centre", "outer", "inner" and back; nothing for any other name.
std::optional<ContactChoice> contactChoiceNamed(std::string_view name);
std::string_view contactChoiceName(ContactChoice choice);

// What the contact tests need beside the views: the model's size of their
// unit and the shape of its disk, and the Sun's distance for the shadow cones.
struct ContactScale {
    double unitKm;         // one unit of the views: Jupiter's equatorial radius, km
    double diskStretch;    // equatorial over polar radius, as the views' y is stretched
    double sunDistanceKm;  // Jupiter from the Sun
};

// The state tests of one satellite under a contact choice.
// Given:    the choice; the satellite, 1 to 4; its two views (x west, y toward
//           the pole stretched so that the disk is the unit circle, z toward
//           the viewer, in units of the scale); the scale.
// Returned: the four states. Under centre exactly flagsFromViews. Otherwise
//           a view is inside when rho = |(x, y)| < 1 + e q / unitKm, with e
//           the contact's signed offset in km (below) and q = |(x, y
//           diskStretch)| / rho the stretch of the limb's normal at the
//           satellite's position angle, and in front or behind by the sign of
//           z as for centre. Earth view: e = +-R, the satellite's mean radius.
//           Sun view, in front (shadow): outer e = R + D (Rsun + R) / d, inner
//           e = -(R - D (Rsun - R) / d), with D = |z| unitKm the satellite's
//           distance along the Sun line and d the Sun's distance; behind
//           (eclipse): outer e = R + D (Rsun + RJ) / d, inner
//           e = -(R + D (Rsun - RJ) / d) with RJ = unitKm.
// Notes:    the cones are taken to first order in the Sun's angular radius
//           (below 1e-3 rad) and the limb's offset curve to first order in
//           the offset: both well below a kilometre, a tenth of a second.
SatelliteFlags contactFlags(ContactChoice choice, int satellite, const SatelliteViews& views,
                            const ContactScale& scale);

// How far, in units of the views, the satellite is from changing one of its
// states under the choice: the least, over the two views, of |rho - limb|
// and, inside the limb, |z|.
double contactMargin(ContactChoice choice, int satellite, const SatelliteViews& views,
                     const ContactScale& scale);

}  // namespace vantrel
