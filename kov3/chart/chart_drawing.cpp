// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_drawing.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace vantrel::chart {

// Holds what the pictures share for colours, text, label placement and the written description.
// Text takes one path: measureText applies the context's smallest size and takes the advance,
// measuredBox places that measure by its anchor, and drawMeasuredText draws from the box's left
// edge. The other text functions build on these steps, so measured and drawn boxes agree.
// Measuring and drawing leave their font set on the context.
void setColour(cairo_t* context, Colour colour, double alpha) {
    cairo_set_source_rgba(context, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0,
                          alpha);
}

std::string hexColour(Colour colour) {
    // Seven characters and the closing null fill it exactly, as a byte never takes more than two
    // hex digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

namespace {

// The key of a context's smallest text size (user data of the context).
const cairo_user_data_key_t smallestTextKey{};

}  // namespace

// Cairo finds the size by the key's address and calls the lambda to free it when the context goes
// or a new size replaces it.
void setSmallestTextSize(cairo_t* context, double size) {
    cairo_set_user_data(context, &smallestTextKey, new double(size),
                        [](void* data) { delete static_cast<double*>(data); });
}

TextMeasure measureText(cairo_t* context, std::string_view text, double size, bool bold) {
    if (const auto* smallest =
            static_cast<const double*>(cairo_get_user_data(context, &smallestTextKey))) {
        size = std::max(size, *smallest);
    }
    // Cairo needs a null-terminated string, which a string_view does not promise.
    std::string owned(text);
    cairo_select_font_face(context, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context, size);
    cairo_text_extents_t extents;
    cairo_text_extents(context, owned.c_str(), &extents);
    return {size, extents.x_advance};
}

std::array<double, 4> measuredBox(const TextMeasure& measure, double x, double y, Anchor anchor) {
    double left = x;
    if (anchor == Anchor::centre) {
        left = x - measure.advance / 2.0;
    } else if (anchor == Anchor::right) {
        left = x - measure.advance;
    }
    // The height comes from the size, not the letters, and y grows downwards: size 10 at baseline
    // 100 covers 92 to 102.5 for any text.
    return {left, y - measure.size * 0.8, left + measure.advance, y + measure.size * 0.25};
}

const TextMeasure& TextMeasures::of(cairo_t* context, const std::string& text, double size,
                                    bool bold) {
    // The key has the size asked for but not the context, so one object belongs to one context
    // whose smallest size is already set.
    auto key = std::make_tuple(text, size, bold);
    auto found = known_.find(key);
    if (found == known_.end()) {
        found = known_.emplace(std::move(key), measureText(context, text, size, bold)).first;
    }
    // Map entries stay in place when others are added, so the reference lasts as long as this
    // object.
    return found->second;
}

std::array<double, 4> textBox(cairo_t* context, double x, double y, std::string_view text,
                              double size, Anchor anchor, bool bold) {
    return measuredBox(measureText(context, text, size, bold), x, y, anchor);
}

double fittedTextSize(cairo_t* context, std::string_view text, double size, double width,
                      bool bold) {
    const std::array<double, 4> box = textBox(context, 0.0, 0.0, text, size, Anchor::left, bold);
    const double wide = box[2] - box[0];
    // Takes the width as proportional to the size: size 12 at 300 units wide, for a width of 200,
    // gives 12 * 200 / 300 = 8.
    return wide > width ? size * width / wide : size;
}

std::array<double, 4> drawText(cairo_t* context, double x, double y, std::string_view text,
                               double size, Anchor anchor, bool bold) {
    return drawMeasuredText(context, measureText(context, text, size, bold), x, y, text, anchor,
                            bold);
}

std::array<double, 4> drawMeasuredText(cairo_t* context, const TextMeasure& measure, double x,
                                       double y, std::string_view text, Anchor anchor, bool bold) {
    const std::array<double, 4> box = measuredBox(measure, x, y, anchor);
    std::string owned(text);
    // The font is chosen again because another text may have been measured since this measure was
    // taken.
    cairo_select_font_face(context, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context, measure.size);
    cairo_move_to(context, box[0], y);
    cairo_show_text(context, owned.c_str());
    // Showing text leaves a current point at its end, from which a following arc would draw a
    // joining line.
    cairo_new_path(context);
    return box;
}

// Units kept clear between a label and anything else.
constexpr double labelGap = 1.5;

bool LabelSpace::isFree(const std::array<double, 4>& box) const {
    for (const std::array<double, 4>& other : taken_) {
        // Boxes clash only when they are too close both across and down: beside one ending at 10,
        // a label at 11 clashes and one at 11.5 does not. Asking reserves nothing; the caller then
        // calls take.
        if (box[0] < other[2] + labelGap && other[0] < box[2] + labelGap &&
            box[1] < other[3] + labelGap && other[1] < box[3] + labelGap) {
            return false;
        }
    }
    return true;
}

std::string orientationWords(Orientation orientation) {
    switch (orientation) {
        case Orientation::direct:
            return "Jupiter's north up, east left";
        case Orientation::inverted:
            return "turned 180 degrees: Jupiter's north down, east right";
        case Orientation::mirrored:
            return "east and west exchanged: Jupiter's north up, east right";
        case Orientation::sky:
            return "celestial north up, east left";
    }
    return "";
}

std::string orientationDescription(Orientation orientation) {
    // A positive right sign puts east on the left, so mirrored gives east=right and north=up. Sky
    // and direct differ only in the orientation word.
    OrientationSigns signs = orientationSigns(orientation);
    return "orientation=" + std::string(orientationName(orientation)) +
           "; east=" + (signs.right > 0 ? "left" : "right") +
           "; north=" + (signs.up > 0 ? "up" : "down") +
           "; right_sign=" + (signs.right > 0 ? "+1" : "-1") +
           "; up_sign=" + (signs.up > 0 ? "+1" : "-1");
}

std::string colourDescription() {
    std::string text;
    for (int k = 0; k < chartSatelliteCount; ++k) {
        // Each entry brings its own leading separator, so the text can follow
        // orientationDescription directly.
        text +=
            "; colour." + std::string(galileanNumerals[k]) + "=" + hexColour(satelliteColours[k]);
    }
    return text;
}

std::string descriptionNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string number = text;
    // The decimal point stops the loop, which keeps the zeros of whole numbers: 10 goes from
    // 10.000000 to 10. and then to 10.
    while (!number.empty() && number.back() == '0') {
        number.pop_back();
    }
    if (!number.empty() && number.back() == '.') {
        number.pop_back();
    }
    return number;
}

}  // namespace vantrel::chart
