// SPDX-License-Identifier: GPL-3.0-or-later
// The four satellites' views at one instant, evaluated with the work that
// depends only on the instant done once for all of them.
#pragma once

#include <array>

#include "ephem/shared_types.hpp"
#include "ephem/term_store.hpp"
#include "jsats/argument_store.hpp"
#include "jsats/satellite_position.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/sweep/flag_source.hpp"

namespace vantrel {

// Satellite k (1 to 4) at [k - 1], each view as satelliteGeometry returns it,
// in the theory's apparent frame (satelliteApparent; z away from the viewer).
struct InstantViews {
    std::array<Vector3, satelliteCount> earthViews;
    std::array<Vector3, satelliteCount> sunViews;
};

// Given the term store holding Jupiter's and the Earth's terms, the theory's
// argument store and a UT instant. Fills views with exactly the vectors that
// satelliteGeometry gives for satellites 1, 2, 3 and 4 called in turn at the
// instant on the same argument store, and leaves the argument store as those
// four calls leave it (including any unit in the last place that adding and
// subtracting Sigma_i left in l_i).
// Delta T, the Earth, Jupiter, the light time and each view's pole are
// computed once. The satellites are evaluated in the chained order (Earth
// view, then Sun view, satellite 1 to 4); the Sun view reuses the Earth view's
// rectangular coordinates only where l_i came back bit for bit unchanged, so
// that its series read the very arguments the chained evaluation gives them.
void instantViews(const TermStore& terms, ArgumentStore& arguments, const CalendarDate& instant,
                  InstantViews& views);

// The same views, bit for bit, with the planets from instantPlanets(terms,
// fits, instant): Jupiter's series at the instant summed only where the fits
// cannot prove the light time.
void instantViews(const TermStore& terms, PlanetFits& fits, ArgumentStore& arguments,
                  const CalendarDate& instant, InstantViews& views);

// How far the views of flagViews may lie from instantViews' views, in each
// component (Jupiter equatorial radii).
inline constexpr double flagViewTolerance = 1e-7;

// The states' tolerance in rho and |z| (Jupiter equatorial radii): beyond it
// the single-precision d = x*x + y*y (within 4 x 2^-24 of the exact one) and z
// are on the same side as the double-precision views', so a view's states are
// those of any view near enough to it.
inline constexpr double viewStateTolerance = 1e-6;

// Views for the flags: the views of instantViews(terms, fits, arguments,
// instant, views), or, where the fits hold the instant (fittedPlanets) and
// prove that the views give the same flags (flagsFromInstantViews), the
// views from the fitted Earth and Jupiter, each component within
// flagViewTolerance of the summed one. Leaves the argument store as
// instantViews does. Returns true where the fitted views are given.
// Notes:    a view is taken as proved where it lies outside the disk, or
//           inside it with |z| beyond, by more than 1e-6 plus twice its
//           bound (viewMove in instant_views.cpp), the bound following from
//           fittedPlanets' bounds on Jupiter's direction and distance. The
//           satellites' rectangular coordinates are the full evaluation's in
//           either case; a view not proved is turned again with the summed
//           planets. The proof is in docs/fast-sweep.md.
bool flagViews(const TermStore& terms, PlanetFits& fits, ArgumentStore& arguments,
               const CalendarDate& instant, InstantViews& views);

// The work of one instant that does not depend on the satellite, for taking
// its satellites one at a time (satelliteFlagViews): the planets as
// fittedPlanets gives them, the theory's arguments for the retarded time in a
// fresh argument store (no satellite evaluated in it yet), the turns to the
// ecliptic, each viewer's sky turns and the pole seen by each viewer.
struct InstantBasis {
    BoundedPlanets bounded;
    ArgumentStore arguments;
    EquatorTurns turns;
    SkyTurns earthSky;
    SkyTurns sunSky;
    Vector3 earthPole;
    Vector3 sunPole;
};
void instantBasis(const TermStore& terms, PlanetFits& fits, const CalendarDate& instant,
                  InstantBasis& basis);

// How far satellite k's views evaluated alone may lie from its views in the
// chained evaluation of instantViews, in each component (Jupiter equatorial
// radii): the two differ only where the chain has left a unit in the last
// place of l_j (j < k) from adding and subtracting Sigma_j.
inline constexpr double aloneViewTolerance = 1e-9;

// Satellite (1 to 4) evaluated alone on a copy of the basis' arguments: its
// Earth view, then its Sun view (from the same rectangular coordinates where
// l_i came back bit for bit), turned with the basis' planets. Returns true
// when the views provably give the flags (flagsFromViews of viewFromVector)
// of the satellite's views in instantViews at the instant: each view lies
// outside the disk, or inside it with |z| beyond, by more than 1e-6 plus
// twice its bound (the fitted planets' move, as in flagViews, plus
// aloneViewTolerance), and each bound is at most flagViewTolerance. Where it
// returns false the views are not to be used for the flags.
// Notes:    the chained evaluation reads the same arguments except l_j
//           (j < k), which its earlier satellites may have left one or two
//           units in the last place off; docs/fast-sweep.md bounds what that
//           moves a view.
bool satelliteFlagViews(const InstantBasis& basis, int satellite, Vector3& earthView,
                        Vector3& sunView);

// The same views from the planets of the instant (instantPlanets or an
// interpolation of them).
void viewsFromPlanets(ArgumentStore& arguments, const InstantPlanets& planets, InstantViews& views);

// One satellite's two views from the planets of its instant: the theory's
// arguments for the instant, the pole in each view and the satellite, with
// the Sun view taken from the Earth view's rectangular coordinates (which a
// chained evaluation could change in the last place of l_i only).
void satelliteViewsFromPlanets(ArgumentStore& arguments, const InstantPlanets& planets,
                               int satellite, Vector3& earthView, Vector3& sunView);

// The flags of satellites 1 to 4 from their views: each view rounded to
// single precision (viewFromVector) and reduced by flagsFromViews.
void flagsFromInstantViews(const InstantViews& views, SweepFlags& flags);

// How far, in each component, a satellite's Earth view and Sun view turned
// with the planets of fittedPlanets may lie from the views turned with
// instantPlanets' planets, for a satellite at most radius Jupiter radii from
// Jupiter (the move flagViews allows for; 0 where bounded is not fitted but
// for the views' rounding).
struct FittedViewMoves {
    double earth;
    double sun;
};
FittedViewMoves fittedViewMoves(double radius, const BoundedPlanets& bounded);

}  // namespace vantrel
