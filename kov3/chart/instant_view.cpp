// SPDX-License-Identifier: GPL-3.0-or-later
// The view at one instant: the whole system, and Jupiter's disk close up with
// the shadows on it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <vector>

#include "chart_drawing.hpp"
#include "chart_file.hpp"
#include "kov3/chart/chart_pictures.hpp"

namespace vantrel::chart {

namespace {

constexpr int pageWidth = 1000;
constexpr int pageHeight = 820;
constexpr double satelliteRadius = 5.0;  // units: satellites 10 across
constexpr double shadowRadius = 4.0;     // units: shadows 8 across
// The Great Red Spot's half axes in Jupiter radii (about 13000 by 9000 km).
constexpr double spotHalfWidth = 0.09;
constexpr double spotHalfHeight = 0.065;
constexpr Colour spotColour{178, 77, 56};

// One panel: its frame on the page, its centre and its scale.
struct Panel {
    double left, top, right, bottom;
    double x0, y0;
    double scale;  // units per Jupiter equatorial radius
    const char* name;
};
constexpr Panel systemPanel{20.0, 80.0, 980.0, 320.0, 500.0, 200.0, 17.0, "system"};
constexpr Panel diskPanel{20.0, 390.0, 980.0, 790.0, 500.0, 590.0, 80.0, "disk"};

// A label's place from its marker: the offset of its anchor and the anchor.
struct Place {
    double dx, dy;
    Anchor anchor;
};

constexpr double shadowLabelSize = 9.0;

std::array<double, 4> markerBox(double x, double y, double radius) {
    return {x - radius, y - radius, x + radius, y + radius};
}

// The first free place for a satellite's label at (x, y), tried in each
// space in turn: the eight places next to it, then rows further above and
// below. Nothing when every place is taken or off the panel.
std::optional<std::array<double, 4>> freeLabelBox(cairo_t* context, const Panel& panel, double x,
                                                  double y, const std::string& label,
                                                  std::initializer_list<const LabelSpace*> spaces) {
    std::vector<Place> places = {{0.0, -9.0, Anchor::centre},  {0.0, 17.0, Anchor::centre},
                                 {-9.0, 4.0, Anchor::right},   {9.0, 4.0, Anchor::left},
                                 {0.0, -21.0, Anchor::centre}, {0.0, 29.0, Anchor::centre},
                                 {0.0, -33.0, Anchor::centre}, {0.0, 41.0, Anchor::centre}};
    for (double dy = 45.0; dy <= 165.0; dy += 12.0) {
        places.push_back({0.0, -dy, Anchor::centre});
        places.push_back({0.0, dy + 8.0, Anchor::centre});
    }
    for (const LabelSpace* space : spaces) {
        for (const Place& place : places) {
            const std::array<double, 4> box =
                textBox(context, x + place.dx, y + place.dy, label, 10.0, place.anchor, true);
            const bool onPanel = box[0] > panel.left && box[2] < panel.right &&
                                 box[1] > panel.top && box[3] < panel.bottom;
            if (onPanel && space->isFree(box)) {
                return box;
            }
        }
    }
    return std::nullopt;
}

// From Jupiter's frame (x west, y north stretched) to the page: the
// orientation's signs, then a turn counterclockwise on the page by `turn`
// radians (the position angle of Jupiter's north for the sky view, else 0).
struct ViewLayout {
    OrientationSigns signs;
    double stretch;
    double turn = 0.0;
    // A true (unstretched) direction of Jupiter's frame as (right, up) on the page.
    std::array<double, 2> pageDirection(double x, double y) const {
        const double right = signs.right * x;
        const double up = signs.up * y;
        return {right * std::cos(turn) - up * std::sin(turn),
                right * std::sin(turn) + up * std::cos(turn)};
    }
    double pageX(const Panel& panel, double x, double y) const {
        return panel.x0 + panel.scale * pageDirection(x, y / stretch)[0];
    }
    double pageY(const Panel& panel, double x, double y) const {
        return panel.y0 - panel.scale * pageDirection(x, y / stretch)[1];
    }
    bool inside(const Panel& panel, double x, double y, double margin) const {
        double px = pageX(panel, x, y);
        double py = pageY(panel, x, y);
        return px - margin > panel.left && px + margin < panel.right && py - margin > panel.top &&
               py + margin < panel.bottom;
    }
};

void drawDisk(cairo_t* context, const Panel& panel, const ViewLayout& layout) {
    cairo_save(context);
    cairo_translate(context, panel.x0, panel.y0);
    cairo_rotate(context, -layout.turn);
    cairo_scale(context, panel.scale, panel.scale / layout.stretch);
    cairo_arc(context, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
    cairo_restore(context);
    setColour(context, diskColour);
    cairo_fill_preserve(context);
    setColour(context, diskOutline);
    cairo_set_line_width(context, 1.0);
    cairo_stroke(context);
    // Two faint belts either side of the equator, as the planet looks.
    if (panel.scale > 40.0) {
        cairo_save(context);
        cairo_translate(context, panel.x0, panel.y0);
        cairo_rotate(context, -layout.turn);
        cairo_scale(context, panel.scale, panel.scale / layout.stretch);
        cairo_arc(context, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
        cairo_clip(context);
        setColour(context, diskOutline, 0.25);
        for (double band : {-0.35, 0.2}) {
            cairo_rectangle(context, -1.0, band, 2.0, 0.15);
        }
        cairo_fill(context);
        cairo_restore(context);
    }
}

// Celestial north and east at the panel's corner; from the position angle of
// Jupiter's north when it is known, else Jupiter's own north and east.
void drawCompass(cairo_t* context, const Panel& panel, const ViewLayout& layout,
                 std::optional<double> northAngle) {
    const double x = panel.left + 40.0;
    const double y = panel.top + 40.0;
    const double p = northAngle.value_or(0.0);
    // Celestial north and east in Jupiter's frame (x west, y north).
    const std::array<double, 2> north = layout.pageDirection(std::sin(p), std::cos(p));
    const std::array<double, 2> east = layout.pageDirection(-std::cos(p), std::sin(p));
    cairo_set_source_rgb(context, 0.2, 0.2, 0.2);
    cairo_set_line_width(context, 1.0);
    for (const auto& arm : {north, east}) {
        cairo_move_to(context, x, y);
        cairo_line_to(context, x + 22.0 * arm[0], y - 22.0 * arm[1]);
    }
    cairo_stroke(context);
    drawText(context, x + 30.0 * north[0], y - 30.0 * north[1] + 4.0, "N", 10.0, Anchor::centre,
             true);
    drawText(context, x + 30.0 * east[0], y - 30.0 * east[1] + 4.0, "E", 10.0, Anchor::centre,
             true);
}

// The Great Red Spot on the close-up disk, narrowed toward the limb.
void drawSpot(cairo_t* context, const FaceSample::Spot& spot, const Panel& panel,
              const ViewLayout& layout) {
    const double trueY = spot.y / layout.stretch;
    const double facing = std::sqrt(std::max(0.05, 1.0 - spot.x * spot.x - trueY * trueY));
    cairo_save(context);
    cairo_translate(context, layout.pageX(panel, spot.x, spot.y),
                    layout.pageY(panel, spot.x, spot.y));
    cairo_rotate(context, -layout.turn);
    cairo_scale(context, panel.scale * spotHalfWidth * facing, panel.scale * spotHalfHeight);
    cairo_arc(context, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
    cairo_restore(context);
    setColour(context, spotColour, 0.85);
    cairo_fill(context);
}

// The central meridians, and where the spot's longitude came from.
void drawFaceNote(cairo_t* context, const FaceSample& face, const Panel& panel) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "Central meridian: System I %.1f deg, II %.1f deg, III %.1f deg", face.systemIDeg,
                  face.systemIIDeg, face.systemIIIDeg);
    cairo_set_source_rgb(context, 0.2, 0.2, 0.2);
    drawText(context, panel.left + 8.0, panel.bottom - 22.0, text, 10.0, Anchor::left);
    drawText(context, panel.left + 8.0, panel.bottom - 8.0, face.spotNote, 10.0, Anchor::left);
}

void drawPanel(cairo_t* context, const InstantSample& instant, const Panel& panel,
               const ViewLayout& layout, const std::string& caption,
               std::optional<double> northAngle) {
    cairo_set_source_rgb(context, 0.97, 0.97, 0.99);
    cairo_rectangle(context, panel.left, panel.top, panel.right - panel.left,
                    panel.bottom - panel.top);
    cairo_fill_preserve(context);
    cairo_set_source_rgb(context, 0.6, 0.6, 0.6);
    cairo_set_line_width(context, 0.8);
    cairo_stroke(context);
    cairo_set_source_rgb(context, 0.2, 0.2, 0.2);
    const std::array<double, 4> captionBox =
        drawText(context, panel.right - 8.0, panel.top + 16.0, caption, 10.0, Anchor::right);
    drawCompass(context, panel, layout, northAngle);
    drawDisk(context, panel, layout);
    if (instant.face && panel.scale > 40.0) {
        if (instant.face->spot) {
            drawSpot(context, *instant.face->spot, panel, layout);
        }
        drawFaceNote(context, *instant.face, panel);
    }

    for (const SatelliteSample& satellite : instant.satellites) {
        if (satellite.shadowOnDisk) {
            cairo_arc(context, layout.pageX(panel, satellite.shadowX, satellite.shadowY),
                      layout.pageY(panel, satellite.shadowX, satellite.shadowY), shadowRadius, 0.0,
                      2.0 * std::numbers::pi);
            cairo_set_source_rgb(context, 0.0, 0.0, 0.0);
            cairo_fill(context);
        }
    }

    // Every marker first, so that no label covers one, nor the caption or
    // the compass.
    LabelSpace markers;
    markers.take(captionBox);
    markers.take({panel.left + 5.0, panel.top + 5.0, panel.left + 80.0, panel.top + 80.0});
    for (int k = 0; k < chartSatelliteCount; ++k) {
        const SatelliteSample& satellite = instant.satellites[k];
        if (satellite.shadowOnDisk) {
            markers.take(markerBox(layout.pageX(panel, satellite.shadowX, satellite.shadowY),
                                   layout.pageY(panel, satellite.shadowX, satellite.shadowY),
                                   shadowRadius));
        }
        if (layout.inside(panel, satellite.x, satellite.y, satelliteRadius)) {
            markers.take(markerBox(layout.pageX(panel, satellite.x, satellite.y),
                                   layout.pageY(panel, satellite.x, satellite.y), satelliteRadius));
        }
    }
    // Each shadow's numeral beside it, on the disk, where it covers nothing.
    LabelSpace space = markers;
    for (int k = 0; k < chartSatelliteCount; ++k) {
        const SatelliteSample& satellite = instant.satellites[k];
        if (!satellite.shadowOnDisk) {
            continue;
        }
        const double x = layout.pageX(panel, satellite.shadowX, satellite.shadowY);
        const double y = layout.pageY(panel, satellite.shadowX, satellite.shadowY);
        const std::string numeral(galileanNumerals[k]);
        const double gap = shadowRadius + 2.0;
        const Place places[] = {
            {gap, 3.5, Anchor::left},          {-gap, 3.5, Anchor::right},
            {0.0, -gap - 1.0, Anchor::centre}, {0.0, gap + 8.0, Anchor::centre},
            {gap, -gap, Anchor::left},         {-gap, -gap, Anchor::right},
            {gap, gap + 7.0, Anchor::left},    {-gap, gap + 7.0, Anchor::right}};
        for (const Place& place : places) {
            const std::array<double, 4> box = textBox(context, x + place.dx, y + place.dy, numeral,
                                                      shadowLabelSize, place.anchor, true);
            if (space.isFree(box)) {
                space.take(box);
                cairo_set_source_rgb(context, 0.1, 0.1, 0.1);
                drawText(context, box[0], y + place.dy, numeral, shadowLabelSize, Anchor::left,
                         true);
                break;
            }
        }
    }
    LabelSpace clear = space;  // markers and labels, the disk free
    space.take({panel.x0 - panel.scale, panel.y0 - panel.scale / layout.stretch,
                panel.x0 + panel.scale, panel.y0 + panel.scale / layout.stretch});
    for (int k = 0; k < chartSatelliteCount; ++k) {
        const SatelliteSample& satellite = instant.satellites[k];
        if (!layout.inside(panel, satellite.x, satellite.y, satelliteRadius)) {
            continue;
        }
        double x = layout.pageX(panel, satellite.x, satellite.y);
        double y = layout.pageY(panel, satellite.x, satellite.y);
        bool hidden = satellite.occulted || satellite.eclipsed;
        cairo_arc(context, x, y, satelliteRadius, 0.0, 2.0 * std::numbers::pi);
        if (hidden) {
            setColour(context, satelliteColours[k], 0.8);
            cairo_set_line_width(context, 1.5);
            const double dash[] = {2.0, 1.5};
            cairo_set_dash(context, dash, 2, 0.0);
            cairo_stroke(context);
            cairo_set_dash(context, nullptr, 0, 0.0);
        } else {
            setColour(context, satelliteColours[k]);
            cairo_fill_preserve(context);
            cairo_set_source_rgb(context, 0.15, 0.15, 0.15);
            cairo_set_line_width(context, 0.6);
            cairo_stroke(context);
        }

        // The label above the satellite, else below, beside it or further
        // off, off the disk where it can be; never over a marker, another
        // label or the panel's edge (left out rather than drawn over one).
        std::string label = std::string(galileanNumerals[k]) + " " + std::string(galileanNames[k]);
        if (satellite.occulted) {
            label += " (behind)";
        } else if (satellite.eclipsed) {
            label += " (eclipsed)";
        }
        const std::optional<std::array<double, 4>> box =
            freeLabelBox(context, panel, x, y, label, {&space, &clear});
        if (box) {
            space.take(*box);
            clear.take(*box);
            setColour(context, satelliteColours[k]);
            drawText(context, (*box)[0], (*box)[1] + 8.0, label, 10.0, Anchor::left, true);
        }
    }
}

// "17" or "10.9": a panel's scale as the page states it.
std::string scaleText(double scale) {
    char text[16];
    std::snprintf(text, sizeof text, scale == std::round(scale) ? "%.0f" : "%.1f", scale);
    return text;
}

// "Jupiter's north at position angle 339.2 deg (from celestial north through
// east); its equator, along which the satellites lie, 20.8 deg from east-west".
std::string northAngleText(double angleDeg) {
    const double folded = std::fmod(std::fmod(angleDeg, 180.0) + 180.0, 180.0);
    char text[200];
    std::snprintf(text, sizeof text,
                  "Jupiter's north at position angle %.1f deg (from celestial north through "
                  "east); its equator, along which the satellites lie, %.1f deg from east-west.",
                  angleDeg, std::min(folded, 180.0 - folded));
    return text;
}

}  // namespace

void writeInstantView(const InstantSample& instant, double stretch, const std::string& title,
                      Orientation orientation, const std::filesystem::path& file,
                      std::optional<double> northPositionAngleDeg, std::optional<Paper> paper) {
    chartFormatFromPath(file);
    if (!(stretch >= 1.0 && stretch < 2.0)) {
        throw std::invalid_argument("the stretch factor " + std::to_string(stretch) +
                                    " is not a flattening factor (1 to 2)");
    }
    if (orientation == Orientation::sky && !northPositionAngleDeg) {
        throw std::invalid_argument("the sky view needs the position angle of Jupiter's north");
    }
    const std::optional<double> northAngle =
        northPositionAngleDeg ? std::optional(*northPositionAngleDeg * std::numbers::pi / 180.0)
                              : std::nullopt;
    ViewLayout layout{orientationSigns(orientation), stretch,
                      orientation == Orientation::sky ? *northAngle : 0.0};
    // Turned, the satellites' line leaves the system panel's height unless the
    // scale shrinks: the outermost elongation is about 27 radii.
    Panel system = systemPanel;
    if (layout.turn != 0.0) {
        const double halfHeight = (system.bottom - system.top) / 2.0 - 10.0;
        system.scale =
            std::min(system.scale, halfHeight / (27.0 * std::abs(std::sin(layout.turn))));
    }
    std::string description = "vantrel-chart; picture=view; " + orientationDescription(orientation);
    if (northPositionAngleDeg) {
        description +=
            "; north_pa=" + descriptionNumber(*northPositionAngleDeg) + " deg; turn=" +
            descriptionNumber(orientation == Orientation::sky ? *northPositionAngleDeg : 0.0) +
            " deg";
    }
    for (const Panel& panel : {system, diskPanel}) {
        std::string name = panel.name;
        description += "; " + name + ".x0=" + descriptionNumber(panel.x0) + "; " + name +
                       ".y0=" + descriptionNumber(panel.y0) + "; " + name +
                       ".scale=" + descriptionNumber(panel.scale) + " px/radius";
    }
    description += "; stretch=" + descriptionNumber(stretch) + colourDescription();
    const auto draw = [&](cairo_t* context) {
        cairo_set_source_rgb(context, 0.0, 0.0, 0.0);
        drawText(context, pageWidth / 2.0, 32.0, title,
                 fittedTextSize(context, title, 18.0, pageWidth - 20.0, true), Anchor::centre,
                 true);
        drawText(context, pageWidth / 2.0, 56.0,
                 "Orientation " + std::string(orientationName(orientation)) + " (" +
                     orientationWords(orientation) + "). Above: " + scaleText(system.scale) +
                     " px per Jupiter radius; below: the disk at 80 px per radius, shadows in "
                     "black.",
                 10.0, Anchor::centre);
        if (northPositionAngleDeg) {
            drawText(context, pageWidth / 2.0, 72.0, northAngleText(*northPositionAngleDeg), 10.0,
                     Anchor::centre);
        }
        drawPanel(context, instant, system, layout,
                  "The system, " + scaleText(system.scale) + " px per radius", northAngle);
        drawPanel(context, instant, diskPanel, layout,
                  "Jupiter's disk, 80 px per radius (satellites within 6 radii)", northAngle);
        cairo_set_source_rgb(context, 0.3, 0.3, 0.3);
        drawText(context, pageWidth / 2.0, 812.0,
                 "Satellites outlined and dashed are hidden: behind the disk or eclipsed in "
                 "Jupiter's shadow.",
                 10.0, Anchor::centre);
    };
    if (paper) {
        writeChartOnPaper(file, pageWidth, pageHeight, title, *paper, draw);
    } else {
        writeChartFile(file, pageWidth, pageHeight, title, description, draw);
    }
}

}  // namespace vantrel::chart
