// SPDX-License-Identifier: GPL-3.0-or-later
// What the two pictures draw alike: the satellites' colours, text set at an
// anchor, labels kept from overlapping, and the machine-readable description.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "kov3/chart/chart_data.hpp"

namespace vantrel::chart {

struct Colour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// Satellite k (1 to 4) at [k - 1]: four hues told apart on white and by
// readers with the common colour deficiencies (ColorBrewer "Dark2").
inline constexpr std::array<Colour, chartSatelliteCount> satelliteColours{
    Colour{0xd9, 0x5f, 0x02}, Colour{0x1b, 0x9e, 0x77}, Colour{0x75, 0x70, 0xb3},
    Colour{0xe7, 0x29, 0x8a}};

// Jupiter's disk: fill and outline.
inline constexpr Colour diskColour{0xee, 0xd9, 0xb0};
inline constexpr Colour diskOutline{0x9a, 0x7a, 0x50};

void setColour(cairo_t* context, Colour colour, double alpha = 1.0);
std::string hexColour(Colour colour);

enum class Anchor { left, centre, right };

// Sets text with its baseline at y and its left end, middle or right end at x.
// Returns the box it covers as {left, top, right, bottom}. Text is never
// smaller than the context's smallest text size, when one is set.
std::array<double, 4> drawText(cairo_t* context, double x, double y, std::string_view text,
                               double size, Anchor anchor = Anchor::left, bool bold = false);
std::array<double, 4> textBox(cairo_t* context, double x, double y, std::string_view text,
                              double size, Anchor anchor = Anchor::left, bool bold = false);
// A text's measure: the size it is set at and its advance, in units; and the
// box of textBox from it, the same numbers at any x and y without measuring
// the text again.
struct TextMeasure {
    double size;
    double advance;
};
TextMeasure measureText(cairo_t* context, std::string_view text, double size, bool bold = false);
std::array<double, 4> measuredBox(const TextMeasure& measure, double x, double y, Anchor anchor);
// drawText for a text already measured (measureText of the same text and
// bold): the same pixels, without measuring it again.
std::array<double, 4> drawMeasuredText(cairo_t* context, const TextMeasure& measure, double x,
                                       double y, std::string_view text,
                                       Anchor anchor = Anchor::left, bool bold = false);
// The measures of the texts a picture sets more than once (a label, an
// hour), each taken once with measureText.
class TextMeasures {
  public:
    const TextMeasure& of(cairo_t* context, const std::string& text, double size,
                          bool bold = false);

  private:
    std::map<std::tuple<std::string, double, bool>, TextMeasure> known_;
};

// The size, at most `size`, at which the text is no wider than `width` units
// (a long title: a model's reason, the contacts, a site), so that it stays on
// the page.
double fittedTextSize(cairo_t* context, std::string_view text, double size, double width,
                      bool bold = false);

// The smallest size, in units, of every text drawn on the context from now on
// (so that a page scaled down to paper keeps legible labels).
void setSmallestTextSize(cairo_t* context, double size);

// Boxes already taken on the page, for placing labels where nothing is.
class LabelSpace {
  public:
    bool isFree(const std::array<double, 4>& box) const;
    void take(const std::array<double, 4>& box) { taken_.push_back(box); }

  private:
    std::vector<std::array<double, 4>> taken_;
};

// The words for an orientation: "north up, east left" and so on.
std::string orientationWords(Orientation orientation);

// The part of the description both pictures share: orientation, east and
// north sides, signs and the colour of each satellite.
std::string orientationDescription(Orientation orientation);
std::string colourDescription();

// A number as the description writes it: up to six decimals, no trailing zeros.
std::string descriptionNumber(double value);

}  // namespace vantrel::chart
