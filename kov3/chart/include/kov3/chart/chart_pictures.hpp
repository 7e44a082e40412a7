// SPDX-License-Identifier: GPL-3.0-or-later
// The month chart and the view at one instant, written as SVG, PNG or PDF.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "kov3/chart/chart_data.hpp"

namespace vantrel::chart {

// The month chart: the four satellites' east-west offsets from Jupiter's
// centre against time running down the page, one band of 48 units per day
// (2 units per hour of UT), Jupiter's disk as the central band, 16 units per
// Jupiter equatorial radius across, out to 28 radii on either side. A
// satellite's curve is drawn solid where it is seen and faint and dashed while
// it is occulted or eclipsed; each event is a ring on its satellite's curve
// labelled with its code. Time runs down in every orientation; inverted and
// mirrored both put east on the right.
// Given:    the month (28 to 31 days; at least two samples, in increasing time
//           within the month; events within the samples' span, of satellites
//           1 to 4) and the orientation.
// Returned: the file, whose format is its extension's: .svg, .png or .pdf
//           (any case). One unit is one pixel in a PNG and one point in SVG
//           and PDF; the page is 1000 units wide and 170 + 48 * days high
//           (1658 for 31 days).
// Notes:    an SVG holds, in its <desc>, the line
//             vantrel-chart; picture=month; orientation=...; east=left|right;
//             x0=504; scale=16 px/radius; right_sign=+1|-1; t0=130;
//             hour_scale=2 px/hour; colour.I=#rrggbb; ...
//           so that page x = x0 + right_sign * scale * x and page y = t0 +
//           hour_scale * hours. The curves are <path> elements stroked in the
//           satellite's colour, one per run of samples seen (stroke-opacity 1)
//           or hidden (stroke-opacity below 1), in page coordinates with no
//           transform.
//           With paper (a PDF only), the page is scaled to the paper's width
//           within 1 cm margins, with 6 units per hour down instead of 2, cut
//           into as many pages of that size as it needs, and no text smaller
//           than 7 points (writeChartOnPaper).
//           The file is written whole to a temporary file beside it and renamed
//           into place. Throws std::invalid_argument for an unknown extension
//           or unusable data, std::runtime_error naming the file when it cannot
//           be written; no file is left behind then.
void writeMonthChart(const MonthData& month, Orientation orientation,
                     const std::filesystem::path& file, std::optional<Paper> paper = std::nullopt);

// The view at one instant: in the upper panel the whole system at 17 units per
// Jupiter equatorial radius (out to 28 radii on either side), in the lower
// panel Jupiter's disk close up at 80 units per radius, with the shadows that
// fall on it. Jupiter's disk is drawn with its flattening (its polar radius is
// the equatorial one divided by stretch); satellites are disks 10 units
// across in their colours, outlined only and labelled "behind" or "eclipsed"
// when hidden; shadows on the disk are black disks 8 units across.
// Given:    the satellites at the instant, the stretch factor of their y, the
//           title (for example the UT instant) and the orientation.
// Returned: the file (.svg, .png or .pdf); the page is 1000 by 820 units.
// Notes:    an SVG's <desc> holds
//             vantrel-chart; picture=view; orientation=...; east=...;
//             north=up|down; right_sign=...; up_sign=...; system.x0=500;
//             system.y0=200; system.scale=17 px/radius; disk.x0=500;
//             disk.y0=590; disk.scale=80 px/radius; stretch=...; colour.I=...
//           with page x = x0 + right_sign * scale * x and page y = y0 -
//           up_sign * scale * y / stretch in either panel. Given the
//           position angle of Jupiter's north (degrees from celestial north
//           through east), the page states it, the compasses show celestial
//           north and east, and the <desc> adds "north_pa=... deg; turn=...
//           deg"; with paper the page is scaled as for the month chart, on one
//           page; the sky orientation needs it and turns the direct picture
//           counterclockwise by it (turn = the angle), so that page (right,
//           up) is the direct one rotated by turn. Files are written and
//           failures reported as for writeMonthChart.
void writeInstantView(const InstantSample& instant, double stretch, const std::string& title,
                      Orientation orientation, const std::filesystem::path& file,
                      std::optional<double> northPositionAngleDeg = std::nullopt,
                      std::optional<Paper> paper = std::nullopt);

}  // namespace vantrel::chart
