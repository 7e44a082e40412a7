// SPDX-License-Identifier: GPL-3.0-or-later
// Where the mutual-event geometry takes its positions from: the Earth, Jupiter and the
// four satellites at any instant of dynamical time, and Delta T.
#pragma once

#include <functional>
#include <memory>

#include "ephem/shared_types.hpp"
#include "reference/swiss_ephemeris.hpp"

namespace vantrel {

// A source of positions. One object is used from one thread.
class MutualPositions {
  public:
    virtual ~MutualPositions() = default;

    // Given a body and a JD of dynamical time (TT). Returned: its geometric heliocentric
    // position in km, referred to the ICRS equator (no light time or aberration).
    virtual Vector3 heliocentric(ReferenceBody body, double jdTT) const = 0;

    // Given a JD of UT. Returned: Delta T = TT - UT in seconds.
    virtual double deltaTSeconds(double jdUT) const = 0;
};

// Makes one source for one worker thread of the search.
using MutualPositionsMaker = std::function<std::unique_ptr<MutualPositions>()>;

// The Swiss Ephemeris with its JPL-based moon files: the positions of the search.
class SwissMutualPositions final : public MutualPositions {
  public:
    explicit SwissMutualPositions(const SwissEphemeris& ephemeris) : ephemeris_(ephemeris) {}

    // SwissEphemeris::heliocentric; throws ReferenceDataError.
    Vector3 heliocentric(ReferenceBody body, double jdTT) const override {
        return ephemeris_.heliocentric(body, jdTT);
    }
    // The library's observed values and, after their end, its prediction.
    double deltaTSeconds(double jdUT) const override { return ephemeris_.observedDeltaT(jdUT); }

  private:
    const SwissEphemeris& ephemeris_;
};

}  // namespace vantrel
