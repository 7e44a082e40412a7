// SPDX-License-Identifier: GPL-3.0-or-later
// The root and minimum finders of the mutual-event search, on a clearance: a function of
// time (JD) in km, positive while two disks are apart, whose rate of change never exceeds
// a known bound.
#pragma once

#include <functional>
#include <optional>
#include <vector>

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
// Contract: the walk never passes a clear stretch (a gap) lasting 10 ms or more; so the
// contact returned is the overlap's own, whatever the gap to the next overlap of the same
// disks, and the same from any moment of the overlap beyond the moment's own leaf.
// Proof: with V the speed bound, between instants h seconds apart whose clearances are ca
// and cb the clearance is at most min(ca + V t, cb + V (h - t)) <= (ca + cb + V h) / 2; a
// stretch where that is negative is proved to lie wholly inside the overlap. The walk
// moves over the lattice of leafSeconds anchored at JD 2451545.0, from the moment's own
// leaf outward, and passes a stretch only when it is proved, or when each of its leaves
// is: a leaf is proved, or its far end is clear (the contact lies in it), or it is halved
// into pieces each proved or looked at the same way, down to pieces of 10 ms or less. A
// gap of 10 ms or more holds an end of such a piece, so it is never passed. The contact is
// bisected in the first leaf (from the moment) holding a clear instant, between its near
// end and the first clear end of its pieces; these depend on the lattice only.
// Cost: a proved stride is followed by the longest its rate of change promises to prove,
// so the deep part of an overlap is crossed in a few steps; near the contact the strides
// shrink with the clearance, which costs most for slow, grazing contacts (about 45
// evaluations a contact over a year of events, against 25 for a walk without the proof).
double contactFrom(const Clearance& clearance, double moment, int direction,
                   const ClearanceBounds& bounds, double maxDays);

// Given a function of time and a stretch [ta, tb] (JD) where it has a single minimum.
// Returned: the instant of that minimum, to 10 ms (golden-section search).
double minimumBetween(const Clearance& f, double ta, double tb);

// Given a function of time and a stretch [ta, tb] (JD). Returned: the instant of each of
// its local minima inside the stretch, in time order, to 10 ms.
// Notes: the function is sampled at 16 equal steps, or steps of at most maxStepSeconds on
// a longer stretch; each sample lower than its neighbours brackets a minimum, refined by
// golden section between them. Minima closer than two steps may be seen as one; where
// no sample is lower than both neighbours, the lowest sample's bracket is refined.
std::vector<double> minimaBetween(const Clearance& f, double ta, double tb, double maxStepSeconds);

// Given a function of time that changes sign once in [ta, tb] (JD). Returned: the instant of
// the sign change to 0.1 ms (bisection), the end on the side where f is not negative.
double signChangeBetween(const Clearance& f, double ta, double tb);

}  // namespace vantrel
