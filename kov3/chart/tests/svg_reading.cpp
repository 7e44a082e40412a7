// SPDX-License-Identifier: GPL-3.0-or-later
#include "svg_reading.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "kov3/chart/chart_data.hpp"

namespace vantrel::chart::testing {

namespace {

std::string trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \n\t");
    // When the text is empty or all blanks, both searches give npos, so the test on first alone is
    // enough to return "".
    std::size_t last = text.find_last_not_of(" \n\t");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// The value of name="..." among an element's attributes, or "". (std::regex
// recurses once per character and overflows the stack on a curve's d.)
std::string attribute(const std::string& attributes, const std::string& name) {
    // The name must not be empty: the step past a rejected match is the name's length, and a step
    // of zero would find the same place again.
    std::size_t at = 0;
    while ((at = attributes.find(name + "=\"", at)) != std::string::npos) {
        // A match counts only at the start or after a blank, so that a short name is not found at
        // the end of a longer one. Looking for d in id="a" d="M 1 2" first hits the d of id, which
        // follows an i, and goes on to the real one.
        if (at == 0 || std::isspace(static_cast<unsigned char>(attributes[at - 1]))) {
            std::size_t start = at + name.size() + 2;
            // Without a closing quote the length becomes huge and substr cuts it at the end of the
            // string, so the rest of the attributes is returned.
            return attributes.substr(start, attributes.find('"', start) - start);
        }
        at += name.size();
    }
    return "";
}

}  // namespace

std::map<std::string, std::string> descriptionFields(const std::string& svg) {
    std::map<std::string, std::string> fields;
    std::size_t start = svg.find("<desc>");
    std::size_t end = svg.find("</desc>");
    if (start == std::string::npos || end == std::string::npos) {
        return fields;
    }
    std::stringstream text(svg.substr(start + 6, end - start - 6));
    std::string part;
    while (std::getline(text, part, ';')) {
        std::size_t equals = part.find('=');
        // The first '=' splits a part, so a value may itself hold one. Parts without any are
        // dropped, such as the blank one after a final semicolon.
        if (equals != std::string::npos) {
            std::string value = trimmed(part.substr(equals + 1));
            // With no blank in the value, find gives npos and the whole value is kept. A key that
            // comes twice keeps its last value.
            fields[trimmed(part.substr(0, equals))] = value.substr(0, value.find(' '));
        }
    }
    return fields;
}

double numberField(const std::map<std::string, std::string>& fields, const std::string& key) {
    auto found = fields.find(key);
    if (found == fields.end()) {
        throw std::runtime_error("the chart's description has no " + key);
    }
    // stod reads the leading number and ignores what follows it; a value that doesn't begin with a
    // number, such as a colour, makes it throw std::invalid_argument.
    return std::stod(found->second);
}

std::vector<SvgPath> svgPaths(const std::string& svg) {
    std::vector<SvgPath> paths;
    std::size_t page = svg.find("</defs>");
    // Glyph outlines are paths too, so the search begins after the first </defs>; a page without
    // definitions is searched from its start.
    page = page == std::string::npos ? 0 : page;
    for (std::size_t at = svg.find("<path", page); at != std::string::npos;
         at = svg.find("<path", at + 1)) {
        std::size_t close = svg.find("/>", at);
        if (close == std::string::npos) {
            break;
        }
        // The five characters of "<path" are cut off but the blank after them stays, which
        // attribute() accepts as the mark of a name's start.
        std::string attributes = svg.substr(at + 5, close - at - 5);
        SvgPath path;
        std::stringstream style(attribute(attributes, "style"));
        std::string property;
        while (std::getline(style, property, ';')) {
            std::size_t colon = property.find(':');
            if (colon != std::string::npos) {
                path.style[trimmed(property.substr(0, colon))] =
                    trimmed(property.substr(colon + 1));
            }
        }
        std::string d = attribute(attributes, "d");
        // Only the absolute, upper-case command is looked for.
        path.hasCurves = d.find('C') != std::string::npos;
        path.transform = attribute(attributes, "transform");
        std::vector<double> values;
        const char* cursor = d.c_str();
        while (*cursor != '\0') {
            // Command letters, commas and blanks are skipped and the numbers alone kept: "M 3.5
            // 28.25 L 10 -2" gives 3.5, 28.25, 10, -2 and so two points. Pairing them holds for
            // commands that take whole x y pairs (M, L, C); an H or V would shift every later
            // pair. A curve's control points become points like its ends.
            if (std::isdigit(static_cast<unsigned char>(*cursor)) || *cursor == '-' ||
                *cursor == '.') {
                char* end = nullptr;
                values.push_back(std::strtod(cursor, &end));
                cursor = end;
            } else {
                ++cursor;
            }
        }
        // Testing i + 1 drops an unpaired last number and also copes with an empty list, where
        // size() - 1 would wrap round.
        for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
            path.points.push_back({values[i], values[i + 1]});
        }
        paths.push_back(path);
    }
    return paths;
}

bool sameColour(const std::string& svgColour, const std::string& hex) {
    double percent[3];
    unsigned int rgb[3];
    // sscanf counts conversions only, so all three must succeed in both strings; any other form of
    // colour, such as "none", is simply not the same.
    if (std::sscanf(svgColour.c_str(), "rgb(%lf%%,%lf%%,%lf%%)", &percent[0], &percent[1],
                    &percent[2]) != 3 ||
        std::sscanf(hex.c_str(), "#%02x%02x%02x", &rgb[0], &rgb[1], &rgb[2]) != 3) {
        return false;
    }
    for (int c = 0; c < 3; ++c) {
        // Percent times 2.55 gives the 0 to 255 scale. 60.2% becomes 153.51, which matches 9a
        // (154, off by 0.49) but not 99 (153, off by 0.51). The subtraction is done in double, so
        // the unsigned value can't wrap.
        if (std::abs(percent[c] * 2.55 - rgb[c]) >= 0.5) {
            return false;
        }
    }
    return true;
}

std::optional<int> satelliteOfColour(const std::map<std::string, std::string>& fields,
                                     const std::string& svgColour) {
    for (int k = 0; k < chartSatelliteCount; ++k) {
        auto found = fields.find("colour." + std::string(galileanNumerals[k]));
        // A satellite whose colour is absent from the description is passed over, and if two share
        // a colour the lower number wins.
        if (found != fields.end() && sameColour(svgColour, found->second)) {
            return k + 1;
        }
    }
    return std::nullopt;
}

SvgPoint boxCentre(const SvgPath& path) {
    // The path needs at least one point, since front() on an empty vector is undefined. Curves'
    // control points widen the box too, so the middle is the true centre only when they lie evenly
    // about it, as on a full circle.
    double left = path.points.front().x, right = left;
    double top = path.points.front().y, bottom = top;
    for (const SvgPoint& point : path.points) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    return {(left + right) / 2.0, (top + bottom) / 2.0};
}

}  // namespace vantrel::chart::testing
