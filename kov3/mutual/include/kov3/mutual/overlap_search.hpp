// SPDX-License-Identifier: GPL-3.0-or-later
// The root and minimum finders of the mutual-event search, on a clearance: a function of
// time (JD) in km, positive while two disks are apart, whose rate of change never exceeds
// a known bound.
#pragma once

#include <functional>
#include <optional>

namespace vantrel {

using Clearance = std::function<double(double jd)>;

// How finely the finders work.
//   speedBoundKmPerSecond: a bound of |d clearance / dt|.
//   leafSeconds:           the shortest stretch the screen splits; also the lattice on which
//                          contacts are bracketed.
struct ClearanceBounds {
    double speedBoundKmPerSecond;
    double leafSeconds;
};

// Given a clearance, the ends ta < tb (JD) of a stretch and their clearances, and the
// bounds. Returned: the first moment found in the stretch at which the clearance is
// negative, or none.
// Notes: between two instants h seconds apart the clearance cannot fall below
// (ca + cb - V h) / 2, so a stretch where that is positive holds no overlap and is
// dropped; the others are halved until leafSeconds. Every overlap lasting leafSeconds or
// longer therefore contains one of the instants looked at; a shorter one in a leaf is
// sought by a golden-section minimum over the leaf.
std::optional<double> firstOverlap(const Clearance& clearance, double ta, double ca, double tb,
                                   double cb, const ClearanceBounds& bounds);

// Given a clearance, a moment inside an overlap (negative clearance) and a direction
// (-1 backward, +1 forward). Returned: the contact, the first instant that way at which the
// clearance is not negative, to 0.1 ms. Throws std::runtime_error if the overlap
// lasts beyond maxDays that way.
// Notes: the contact is bracketed between neighbours of the lattice of leafSeconds anchored
// at JD 2451545.0, then bisected: the result is the same from any moment of the overlap.
double contactFrom(const Clearance& clearance, double moment, int direction,
                   const ClearanceBounds& bounds, double maxDays);

// Given a function of time and a stretch [ta, tb] (JD) where it has a single minimum.
// Returned: the instant of that minimum, to 10 ms (golden-section search).
double minimumBetween(const Clearance& f, double ta, double tb);

// Given a function of time that changes sign once in [ta, tb] (JD). Returned: the instant of
// the sign change to 0.1 ms (bisection), the end on the side where f is not negative.
double signChangeBetween(const Clearance& f, double ta, double tb);

}  // namespace vantrel
