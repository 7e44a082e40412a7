// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of one mutual event: the disks and the track, and the light curve.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vantrel::chart {

// One instant of the event.
//   minutes:        time from the maximum, minutes.
//   x, y:           the centre of the covering disk (the nearer satellite, or the shadow
//                   axis) relative to the covered satellite's centre, arcseconds; x toward
//                   the west, y toward Jupiter's north.
//   coverArcsec:    the radius of the nearer disk, or of the umbra (antumbra).
//   penumbraArcsec: the radius of the penumbra; for an occultation equal to coverArcsec.
//   light:          the fraction of the covered satellite's light left, 0 to 1.
//   label:          a time to write beside the disk, which is then drawn; "" for none.
struct MutualPictureStep {
    double minutes;
    double x;
    double y;
    double coverArcsec;
    double penumbraArcsec;
    double light;
    std::string label;
};

// The event as the picture shows it.
//   code:          the event's code, such as "3E1".
//   title:         the heading line.
//   caption:       a line under it (times, magnitude, light lost).
//   eclipse:       true for iEj (umbra and penumbra drawn), false for iOj (the nearer disk).
//   occulting, target: the satellites i and j, 1 to 4 (their colours).
//   targetName:    the covered satellite's name, as the labels write it.
//   targetArcsec:  the covered satellite's radius.
//   maximumLabel:  the time of the maximum, written under the light curve's mark.
//   steps:         at least two, in increasing time.
struct MutualPictureData {
    std::string code;
    std::string title;
    std::string caption;
    bool eclipse = false;
    int occulting = 1;
    int target = 2;
    std::string targetName;
    double targetArcsec = 0;
    std::string maximumLabel;
    std::vector<MutualPictureStep> steps;
};

// Given the event and the file. Returned: the file (.svg, .png or .pdf, any case), a page
// of 1000 by 900 units: above, the covered satellite's disk in its colour with the
// covering disk or the umbra outlined at each labelled step, filled (with the penumbra
// dashed) at the labelled step nearest the maximum, and the track of its centre with its
// direction, north up and west right, at a scale that fits the track;
// below, the fraction of the satellite's light left against the time from the maximum.
// Notes: an SVG's <desc> holds
//          vantrel-chart; picture=mutual; event=3E1; occulting=3; target=1; track.x0=500;
//          track.y0=...; track.scale=... px/arcsec; curve.left=...; curve.right=...; curve.top=...;
//          curve.bottom=...; minutes.first=...; minutes.last=...
//        so that page x = x0 + scale * x and page y = y0 - scale * y in the upper panel, and
//        the light curve runs from (left, bottom) for light 0 at the first minute to
//        (right, top) for light 1 at the last. Throws std::invalid_argument for an unknown
//        extension or unusable data, before anything is drawn; files are written whole and
//        failures reported as for writeMonthChart.
void writeMutualEventPicture(const MutualPictureData& event, const std::filesystem::path& file);

}  // namespace vantrel::chart
