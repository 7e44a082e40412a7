// SPDX-License-Identifier: GPL-3.0-or-later
// How fast a satellite's views can move, and how many minutes after an
// evaluated one its four states provably stay as they are.
#pragma once

#include <array>

#include "ephem/shared_types.hpp"
#include "jsats/argument_store.hpp"
#include "kov3/states/instant_views.hpp"
#include "kov3/table/table_codes.hpp"

namespace vantrel {

// For satellite k (1 to 4) at [k - 1]: an upper bound, in Jupiter equatorial
// radii per minute of UT, on the rate of change of the distance of either view
// (x, y stretched by poleStretch) from the disk's centre, and of the view's z.
// docs/fast-sweep.md derives it term by term.
struct ViewSpeedBounds {
    std::array<double, satelliteCount> perMinute;
};

// Rates of the theory's arguments in radians per day, each field of the store
// holding its own: the mean longitudes' forward motion, the others' absolute
// rates, each with a slack of 1e-6 rad/day that covers Gamma's rate in G and
// the differences' rounding.
ArgumentStore argumentRates();

// Computes the bounds from the theory's series tables and argument rates, the
// viewing geometry's largest rates and the light time (see the .cpp).
ViewSpeedBounds viewSpeedBounds();

// Given the views evaluated at one minute and the bounds. Returns the number
// n >= 0 of the following minutes, and as many of the preceding minutes (the
// bound holds backwards in time too), whose states provably equal this
// minute's:
// in each view of each satellite, the distance rho from the disk's centre
// stays on its side of 1 by more than the rounding of the single-precision
// states, and while rho < 1 the sign of z cannot change either. The caller
// must also keep the window on either side within maxQuietMinutes and check
// Delta T across it (deltaTSteady).
long quietMinutes(const InstantViews& views, const ViewSpeedBounds& bounds);

// The same for one satellite, from its two views and its bound
// (ViewSpeedBounds::perMinute): the minutes on either side in which its own
// states provably stay as they are. quietMinutes is the least of the four.
long satelliteQuietMinutes(const Vector3& earthView, const Vector3& sunView, double perMinute);

// The longest window quietMinutes may be used for, in minutes: Delta T's
// steady drift over it stays below deltaTSlack / 2 for any year from -50000
// to +50000 (see the .cpp).
inline constexpr long maxQuietMinutes = 256;

// True when Delta T at the window's two ends (seconds, as deltaT returns it)
// differ by so little that Delta T stays within the bound's time slack over
// the whole window: Delta T jumps at two years only (1620 and 2000, where its
// table meets its formulas; at 948 the two formulas meet continuously), so a
// window of at most maxQuietMinutes holds at most one jump, and a jump larger
// than the check allows shows at its ends.
bool deltaTSteady(float deltaTStart, float deltaTEnd);

}  // namespace vantrel
