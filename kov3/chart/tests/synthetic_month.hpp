// SPDX-License-Identifier: GPL-3.0-or-later
// A made-up month of four satellites on circular orbits seen nearly edge-on,
// for the tests and the sample pictures. Not the real satellites: the orbits
// have the real satellites' periods and radii only so that the pictures look
// like the sky's.
#pragma once

#include "ephem/jupiter_constants.hpp"
#include "kov3/chart/chart_data.hpp"

namespace vantrel::chart::testing {

// Jupiter's flattening factor, as the samples' y are stretched by it.
inline constexpr double syntheticStretch = poleStretch;

// Satellite k at hours: angle a = 2 pi hours / period + phase; seen from the
// Earth x = R sin a, true y = 0.03 R cos a, nearer when cos a > 0; seen from
// the Sun the same with a + 0.12 rad. Occulted, eclipsed, transit and shadow
// on the disk where the view's x^2 + y^2 (y stretched) < 1.
class SyntheticSource : public SampleSource {
  public:
    void sampleAt(double hours, InstantSample& sample) override;
};

// Thirty-one days sampled every stepMinutes, with the events found between
// consecutive samples (at the later one), an eclipse change held back while
// the satellite is occulted and an occultation change while it is eclipsed.
MonthData syntheticMonth(int stepMinutes);

// The four states of a sample satellite that the events come from.
bool inTransit(const SatelliteSample& satellite);

}  // namespace vantrel::chart::testing
