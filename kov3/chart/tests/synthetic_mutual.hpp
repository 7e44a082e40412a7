// SPDX-License-Identifier: GPL-3.0-or-later
// A made-up mutual event, for the tests and the sample pictures: the covering disk (or the
// shadow) of satellite II crossing satellite I on a straight track.
#pragma once

#include "kov3/chart/mutual_picture.hpp"

namespace vantrel::chart::testing {

// Steps every 15 s from -10 to +10 minutes, the centre at x = 0.4 minutes, y = -0.15
// arcsec; the cover 0.7 arcsec (penumbra 1.0 for an eclipse), satellite I 0.6 arcsec; the
// light left 1 - 0.9 exp(-(minutes / 4)^2); a label "18:MM" every 5 minutes, 18:00 at the
// maximum.
MutualPictureData syntheticMutualEvent(bool eclipse);

}  // namespace vantrel::chart::testing
