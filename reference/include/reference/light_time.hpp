// SPDX-License-Identifier: GPL-3.0-or-later
// A body where the light that reaches a viewer at one instant left it.
#pragma once

#include "ephem/constants.hpp"
#include "ephem/shared_types.hpp"
#include "ephem/time_units.hpp"
#include "reference/vector_math.hpp"

namespace vantrel {

// The body's position and the instant, in TT, at which it is taken.
struct RetardedPosition {
    Vector3 position;  // heliocentric, km
    double jdTT;
};

// The light-time iterations. Each one takes the body at jdTT less the light
// time of the last position, tau(n+1) = |body(jdTT - tau(n)) - viewer| / c,
// which shrinks the error of tau by the factor v / c, v the body's speed: at
// most 31 km/s for a Galilean satellite (Jupiter's 13.7 km/s and Io's 17.3
// km/s), 1.0e-4 of c. From tau = 0, an error of the whole light time (below
// 3300 s at Jupiter's greatest distance, 6.5 AU), three iterations leave
// less than 4e-9 s, far below the 40 us that a Julian Day near 2.5e6 resolves
// in a double; two would leave 3.4e-5 s, about one unit of it.
inline constexpr int lightTimeIterations = 3;

// The retarded position of a body seen from a viewer.
// Given:    positionAt(jdTT), the body's heliocentric position in km at a JD of
//           TT; the viewer's heliocentric position in km at jdTT; jdTT.
// Returned: the body's position at the instant its light left it for the
//           viewer, and that instant (JD, TT).
// Notes:    positionAt is called lightTimeIterations + 1 times; Newtonian light
//           time, straight paths at c.
template <class PositionAt>
RetardedPosition retardedPosition(PositionAt&& positionAt, const Vector3& viewer, double jdTT) {
    RetardedPosition r{positionAt(jdTT), jdTT};
    for (int n = 0; n < lightTimeIterations; ++n) {
        r.jdTT = jdTT - norm(r.position - viewer) / speedOfLightKmPerS / secondsPerDay;
        r.position = positionAt(r.jdTT);
    }
    return r;
}

// The light-time iterations from a first instant within 7 s of the body's
// own: each one shrinks the error by 1.0e-4, so that two leave less than
// 7e-8 s, which moves a satellite by less than 3e-6 km.
inline constexpr int nearLightTimeIterations = 2;

// The retarded position of a body seen from a viewer, from a first instant
// near the retarded one.
// Given:    positionAt(jdTT) and the viewer's position as for
//           retardedPosition; jdTT; nearJD, an instant (TT) within 7 s of
//           the one sought (a satellite's is within 6.3 s of its planet's:
//           their distance, below 1.9e6 km, over c).
// Returned: the body's position at the instant its light left it for the
//           viewer, and that instant (JD, TT), within 7e-8 s of
//           retardedPosition's.
// Notes:    positionAt is called nearLightTimeIterations + 1 times.
template <class PositionAt>
RetardedPosition retardedPositionNear(PositionAt&& positionAt, const Vector3& viewer, double jdTT,
                                      double nearJD) {
    RetardedPosition r{positionAt(nearJD), nearJD};
    for (int n = 0; n < nearLightTimeIterations; ++n) {
        r.jdTT = jdTT - norm(r.position - viewer) / speedOfLightKmPerS / secondsPerDay;
        r.position = positionAt(r.jdTT);
    }
    return r;
}

}  // namespace vantrel
