// SPDX-License-Identifier: GPL-3.0-or-later
// Reading back the SVG that Cairo writes for the charts: the description's
// fields and the drawn paths with their colours and points.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::chart::testing {

// The fields of the <desc> line "key=value; key=value ...". A value is kept
// up to its first blank ("16 px/radius" gives "16").
std::map<std::string, std::string> descriptionFields(const std::string& svg);
double numberField(const std::map<std::string, std::string>& fields, const std::string& key);

struct SvgPoint {
    double x;
    double y;
};

// A <path> of the page (the glyph definitions left out).
struct SvgPath {
    std::map<std::string, std::string> style;  // the style attribute's properties
    std::vector<SvgPoint> points;              // every coordinate pair of d, in order
    bool hasCurves = false;                    // d has C commands
    std::string transform;                     // the transform attribute, or ""

    // A style property, or "" when the style has none.
    std::string styleOf(const std::string& property) const {
        auto found = style.find(property);
        return found == style.end() ? "" : found->second;
    }
};
std::vector<SvgPath> svgPaths(const std::string& svg);

// The satellite (1 to 4) whose colour in the description ("colour.I=#rrggbb")
// is an SVG colour "rgb(r%,g%,b%)" within half a step of 255; none otherwise.
std::optional<int> satelliteOfColour(const std::map<std::string, std::string>& fields,
                                     const std::string& svgColour);

// Whether an SVG colour "rgb(r%,g%,b%)" is "#rrggbb" to within half a step of 255.
bool sameColour(const std::string& svgColour, const std::string& hex);

// The middle of a path's points' bounding box (the centre of a drawn circle).
SvgPoint boxCentre(const SvgPath& path);

}  // namespace vantrel::chart::testing
