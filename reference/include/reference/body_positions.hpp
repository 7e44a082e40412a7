// SPDX-License-Identifier: GPL-3.0-or-later
// Where the reference's event models take the bodies' positions and Delta T
// from: the Swiss Ephemeris itself, or fits of its positions.
#pragma once

#include "ephem/shared_types.hpp"

namespace vantrel {

enum class ReferenceBody;

class BodyPositions {
  public:
    virtual ~BodyPositions() = default;
    // Geometric heliocentric position of a body at a JD of dynamical time
    // (TT), in km, on the ICRS equator.
    virtual Vector3 heliocentric(ReferenceBody body, double jdTT) const = 0;
    // Delta T (TT - UT) in seconds, observed values and their prediction.
    virtual double observedDeltaT(double jdUT) const = 0;
};

}  // namespace vantrel
