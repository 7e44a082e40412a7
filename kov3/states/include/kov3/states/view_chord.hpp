// SPDX-License-Identifier: GPL-3.0-or-later
// A satellite's views within a minute from the straight line between its
// views at the minute's two ends, and the states that line proves.
#pragma once

#include <array>

#include "ephem/shared_types.hpp"
#include "kov3/sweep/flag_source.hpp"

namespace vantrel {

// For satellite k (1 to 4) at [k - 1], bounds on the views (each component,
// Jupiter equatorial radii) as functions of T, the dynamical time of the
// instant: the views are the smooth part W (X, stretch Y, Z) plus the K
// correction's shift of x, and the light time's rounding.
struct ViewChordBounds {
    std::array<double, satelliteCount> acceleration;   // the smooth part's, radii / day^2
    std::array<double, satelliteCount> kShiftSpeed;    // the K correction's rate, radii / day
    std::array<double, satelliteCount> speed;          // the views' rate, radii / day
    std::array<double, satelliteCount> largestRadius;  // from Jupiter's centre, radii
};

// Computes the bounds from the theory's series tables and argument rates and
// the viewing geometry's largest rates; docs/fast-sweep.md derives them.
ViewChordBounds viewChordBounds();

// One satellite's two views at the two ends of a span of time, each within
// endDeparture of instantViews' in each component, and the ends' T (Julian
// centuries of dynamical time from J2000, as dynamicalCenturies gives them).
struct ViewChord {
    int satellite;  // 1 to 4
    double startT;
    double endT;
    Vector3 earthStart;
    Vector3 sunStart;
    Vector3 earthEnd;
    Vector3 sunEnd;
    double endDeparture;
};

// Given the bounds, a chord whose ends lie at most two minutes apart and T
// within it. Returns a bound, in each component, on how far the views at T
// lie from the chord's point at T.
// Notes: the smooth part departs from its chord by at most A h^2 / 8 (h the
//        span in days), the K correction, Lipschitz with its rate, by its
//        rate times h / 2; the light time's rounding and the evaluations' own
//        rounding move the ends and the view at T by at most the rate times
//        their time, and the ends may lie endDeparture off besides
//        (docs/fast-sweep.md).
double chordDeparture(const ViewChordBounds& bounds, const ViewChord& chord, double T);

// Given the bounds, a chord and the T of an instant. Returns true, with the
// satellite's flags at the instant as flagsFromViews gives them from the
// views at T, where the chord's point at T proves them: T lies within the
// chord, the ends at most two minutes apart, and each view's point lies
// outside the disk, or inside it with |z| beyond, by more than the
// single-precision states' tolerance plus twice the chord's departure.
// Returns false, and leaves flags alone, otherwise.
bool flagsFromChord(const ViewChordBounds& bounds, const ViewChord& chord, double T,
                    SatelliteFlags& flags);

}  // namespace vantrel
