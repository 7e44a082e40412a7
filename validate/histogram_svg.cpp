// SPDX-License-Identifier: GPL-3.0-or-later
// SVG histograms: a column of panels sharing one time axis.
#include "validate/histogram_svg.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace vantrel {
namespace {

// Turns lists of timing differences into SVG text written straight to a stream. Each panel bins
// its series first, because the tallest bin among them sets the vertical scale, and only then
// writes its shaded minute, series, legend, labels and axis. SVG paints later elements over
// earlier ones, so the order of writing is the stacking order: shade, then bars, then outlines.
// xOf maps seconds to horizontal positions for the whole picture, while yOf is made anew for each
// panel.
constexpr double width = 760;
constexpr double panelHeight = 150;
constexpr double left = 70;
constexpr double right = 20;
constexpr double top = 50;
constexpr double gap = 40;
constexpr std::array<const char*, 3> seriesColours{"#4a7ab5", "#d0542c", "#2c9d5a"};

// With bin 10 and range 240 there are 480 / 10 = 48 bins, and a value v falls in bin floor((v +
// 240) / 10), so 0 goes to bin 24 and -0.5 to bin 23. The bin width must be positive and divide 2
// * range evenly for the last index to stay below the count.
std::vector<int> binCounts(const std::vector<double>& values, double bin, double range) {
    const auto bins = static_cast<std::size_t>(std::lround(2 * range / bin));
    std::vector<int> counts(bins, 0);
    for (double v : values) {
        // The small step below the upper limit keeps the index in bounds: 240 itself would give
        // 480 / 10 = 48, one past the last bin 47.
        const double clamped = std::clamp(v, -range, range - 1e-9);
        counts[static_cast<std::size_t>(std::floor((clamped + range) / bin))]++;
    }
    return counts;
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

}  // namespace

void writeHistogramSvg(std::ostream& out, const std::string& title,
                       const std::vector<HistogramPanel>& panels, double bin, double range) {
    // Each panel takes 190 units, its gap below leaving room for the tick labels; four panels give
    // 50 + 760 + 20 = 830.
    const double height = top + static_cast<double>(panels.size()) * (panelHeight + gap) + 20;
    const double plotWidth = width - left - right;
    // Linear from -range at the left margin to +range at the right one: with range 240, 0 s lies
    // at 70 + 670 / 2 = 405.
    const auto xOf = [&](double seconds) {
        return left + (seconds + range) / (2 * range) * plotWidth;
    };
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << width / 2 << "\" y=\"24\" text-anchor=\"middle\" font-size=\"15\">"
        << title << "</text>\n";
    for (std::size_t p = 0; p < panels.size(); ++p) {
        const HistogramPanel& panel = panels[p];
        const double y0 = top + static_cast<double>(p) * (panelHeight + gap);
        const double base = y0 + panelHeight;
        // Starts at 1, not 0, so that yOf does not divide by zero when a panel has no values.
        int highest = 1;
        std::vector<std::vector<int>> counts;
        for (const HistogramSeries& s : panel.series) {
            counts.push_back(binCounts(s.seconds, bin, range));
            highest =
                std::max(highest, *std::max_element(counts.back().begin(), counts.back().end()));
        }
        // SVG's y grows downwards, so heights are subtracted from the base line. In the first
        // panel the base is 200; with a highest count of 12, a count of 3 lies at 200 - 150 * 3 /
        // 12 = 162.5.
        const auto yOf = [&](int count) { return base - panelHeight * count / highest; };
        // The minute the table should give, [0, 60) s, shaded.
        out << "<rect x=\"" << number(xOf(0)) << "\" y=\"" << y0 << "\" width=\""
            << number(xOf(60) - xOf(0)) << "\" height=\"" << panelHeight
            << "\" fill=\"#eeeeee\"/>\n";
        for (std::size_t s = 0; s < counts.size(); ++s) {
            // The colours repeat from the fourth series on.
            const char* colour = seriesColours[s % seriesColours.size()];
            std::string outline;
            for (std::size_t b = 0; b < counts[s].size(); ++b) {
                const double x = xOf(-range + static_cast<double>(b) * bin);
                const double w = xOf(-range + static_cast<double>(b + 1) * bin) - x;
                if (s == 0) {
                    if (counts[s][b] > 0)
                        out << "<rect x=\"" << number(x) << "\" y=\"" << number(yOf(counts[s][b]))
                            << "\" width=\"" << number(w) << "\" height=\""
                            << number(base - yOf(counts[s][b])) << "\" fill=\"" << colour
                            << "\" fill-opacity=\"0.8\"/>\n";
                } else {
                    // Two points per bin, at its left and right edge, make a step line. Empty bins
                    // must stay in it, so that the line drops to the base instead of slanting
                    // across them.
                    outline += number(x) + "," + number(yOf(counts[s][b])) + " " + number(x + w) +
                               "," + number(yOf(counts[s][b])) + " ";
                }
            }
            if (s > 0)
                out << "<polyline points=\"" << outline << "\" fill=\"none\" stroke=\"" << colour
                    << "\" stroke-width=\"1.6\"/>\n";
            // Legend entries stand 250 units apart, at x = 80, 330 and 580 for three series. The
            // number in brackets counts all values, also those moved into the outermost bins.
            out << "<rect x=\"" << number(left + 10 + 250 * static_cast<double>(s)) << "\" y=\""
                << y0 + 8 << "\" width=\"10\" height=\"10\" fill=\"" << colour << "\"/>\n"
                << "<text x=\"" << number(left + 24 + 250 * static_cast<double>(s)) << "\" y=\""
                << y0 + 17 << "\">" << panel.series[s].label << " ("
                << panel.series[s].seconds.size() << ")</text>\n";
        }
        out << "<text x=\"" << left - 8 << "\" y=\"" << y0 + 12
            << "\" text-anchor=\"end\" font-weight=\"bold\">" << panel.title << "</text>\n"
            << "<text x=\"" << left - 8 << "\" y=\"" << number(base)
            << "\" text-anchor=\"end\">0</text>\n"
            << "<text x=\"" << left - 8 << "\" y=\"" << y0 + 28 << "\" text-anchor=\"end\">"
            << highest << "</text>\n"
            << "<line x1=\"" << left << "\" y1=\"" << base << "\" x2=\"" << width - right
            << "\" y2=\"" << base << "\" stroke=\"black\"/>\n";
        // The slack keeps the tick at +range even if the repeated additions overshoot it slightly;
        // range 240 gives nine ticks.
        for (double t = -range; t <= range + 1e-9; t += 60)
            out << "<line x1=\"" << number(xOf(t)) << "\" y1=\"" << base << "\" x2=\""
                << number(xOf(t)) << "\" y2=\"" << base + 5 << "\" stroke=\"black\"/>\n<text x=\""
                << number(xOf(t)) << "\" y=\"" << base + 18 << "\" text-anchor=\"middle\">"
                << static_cast<int>(t) << "</text>\n";
    }
    out << "<text x=\"" << width / 2 << "\" y=\"" << height - 6
        << "\" text-anchor=\"middle\">table minute - reference instant, seconds (shaded: the "
           "minute the table "
           "should give)</text>\n</svg>\n";
}

}  // namespace vantrel
