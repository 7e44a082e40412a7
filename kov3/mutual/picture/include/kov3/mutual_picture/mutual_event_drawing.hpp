// SPDX-License-Identifier: GPL-3.0-or-later
// One mutual event laid out for its picture.
#pragma once

#include "kov3/chart/mutual_picture.hpp"
#include "kov3/mutual/disk_brightness.hpp"
#include "kov3/mutual/mutual_event.hpp"
#include "kov3/mutual/mutual_geometry.hpp"

namespace vantrel {

// Given the geometry, an event and the model of the covered disk. Returned: the picture's
// data: a step every 10 s from a little before the first contact to a little after the
// last and one at the maximum, labels every few whole minutes and at the maximum, the
// light left after targetLightLost, the track in the sky frame at the covered satellite
// (north along Jupiter's pole, west to the right), arcseconds.
// Throws ReferenceDataError where a position is missing.
chart::MutualPictureData mutualPictureData(const MutualGeometry& geometry, const MutualEvent& e,
                                           DiskModel disk);

}  // namespace vantrel
