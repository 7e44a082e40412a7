// SPDX-License-Identifier: GPL-3.0-or-later
// The central meridians from the Swiss Ephemeris (JPL-based) and observed
// Delta T. Built only where the Swiss Ephemeris was found.
#pragma once

#include <string>

#include "kov3/face/central_meridians.hpp"
#include "reference/swiss_ephemeris.hpp"

namespace vantrel::face {

// The precise model: the Earth and Jupiter's centre of body (not the system's
// barycentre) from the ephemeris' files, heliocentric on the ICRS; Jupiter at
// the instant its light left it (light time iterated to well under a
// millisecond); Delta T the library's observed values, predicted after them.
// Notes:    the meridians agree within 0.00001 deg with the same definitions
//           computed from the library's own light-time-corrected right
//           ascension and declination by spherical trigonometry, at seven
//           instants from 1950 to 2090 (kov3_face_precise_tests); that is the
//           geometry alone: the systems themselves are conventions, and the
//           Great Red Spot or any feature drifts in them.
class PreciseMeridians final : public MeridianSource {
  public:
    // Given the ephemeris (it must outlive the source).
    explicit PreciseMeridians(const SwissEphemeris& ephemeris) : ephemeris_(ephemeris) {}
    EarthFromJupiter earthAt(double jdUT) const override;
    std::string modelName() const override;

  private:
    const SwissEphemeris& ephemeris_;
};

}  // namespace vantrel::face
