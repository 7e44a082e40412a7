// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of one mutual event: the covered satellite with the covering disk or the
// shadow at several instants along the track, and the light curve under it.
#include "kov3/chart/mutual_picture.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

#include "chart_drawing.hpp"
#include "chart_file.hpp"

namespace vantrel::chart {
namespace {

// Draws one mutual event as two panels on a fixed page, both fed by the same list of steps.
// writeMutualEventPicture first has the data checked, then derives the track panel's scale,
// records the geometry in the file's description and passes a drawing function to writeChartFile.
// The upper panel works in arcseconds around the covered satellite, the lower one in minutes from
// the maximum against a light fraction from 0 to 1. A step with a label gets a disk outline and a
// dot in the track panel and a dot on the light curve; one without only shapes the two lines. The
// drawing code divides by spans and radii without testing them, so it depends on the check having
// run.
constexpr int pageWidth = 1000;
constexpr int pageHeight = 900;

// The track panel and its centre, where the covered satellite's centre is drawn.
constexpr double trackLeft = 20.0, trackTop = 84.0, trackRight = 980.0, trackBottom = 520.0;
// Midway between trackLeft and trackRight, as trackY0 is between top and bottom. trackScale
// measures the room on the right and lower sides only and counts on the opposite sides being
// equal, so move the centre and the edges together.
constexpr double trackX0 = 500.0;
constexpr double trackY0 = (trackTop + trackBottom) / 2.0;
constexpr double trackMargin = 36.0;  // units kept free inside the panel's frame

// The light curve's plotting area.
constexpr double curveLeft = 90.0, curveTop = 590.0, curveRight = 960.0, curveBottom = 830.0;

constexpr Colour gridColour{0xdd, 0xdd, 0xdd};
constexpr Colour textColour{0x33, 0x33, 0x33};

// Never returns, although it is declared void: check has no return after its calls and relies on
// the throw to stop.
void fail(const std::string& what) { throw std::invalid_argument("mutual event picture: " + what); }

// Comparisons are written as !(a > b) so that a NaN, for which every comparison is false, is
// refused along with values out of range.
void check(const MutualPictureData& e) {
    if (e.occulting < 1 || e.occulting > chartSatelliteCount || e.target < 1 ||
        e.target > chartSatelliteCount || e.occulting == e.target)
        fail("satellites " + std::to_string(e.occulting) + " and " + std::to_string(e.target) +
             " are not two of 1 to 4");
    if (!(e.targetArcsec > 0) || !std::isfinite(e.targetArcsec))
        fail("the covered satellite's radius is not a positive number");
    if (e.steps.size() < 2)
        fail("fewer than two steps");
    // Finite numbers are tested before the order of times. Strictly rising minutes make the last
    // time greater than the first, which drawCurve needs when it divides by their difference.
    for (std::size_t k = 0; k < e.steps.size(); ++k) {
        const MutualPictureStep& s = e.steps[k];
        const std::string at = "step " + std::to_string(k);
        if (!std::isfinite(s.minutes) || !std::isfinite(s.x) || !std::isfinite(s.y))
            fail(at + " has a time or place that is not a number");
        if (k > 0 && !(s.minutes > e.steps[k - 1].minutes))
            fail(at + " is not later than the one before");
        // Only the penumbra is tested for infinity, because a cover radius no larger than a finite
        // penumbra is finite too.
        if (!(s.coverArcsec > 0) || !(s.penumbraArcsec >= s.coverArcsec) ||
            !std::isfinite(s.penumbraArcsec))
            fail(at + " has radii that are not 0 < cover <= penumbra");
        if (!(s.light >= 0.0 && s.light <= 1.0))
            fail(at + " has a light outside 0 to 1");
    }
}

// A step of 1, 2 or 5 times a power of ten giving at most `most` intervals over span.
double niceStep(double span, int most) {
    // Starts from the power of ten at or below the ideal step and tries larger factors until few
    // enough intervals remain. For a span of 25 and at most 12, the ideal is 2.08 and the power 1:
    // factors 1 and 2 give 25 and 12.5 intervals, too many, and 5 gives 5, so the step is 5.
    double step = std::pow(10.0, std::floor(std::log10(span / most)));
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (span / (step * factor) <= most)
            return step * factor;
    }
    // In exact arithmetic factor 10 always satisfies the test for a positive span, so this is
    // reached only if rounding spoils the comparison.
    return step * 10.0;
}

// Prints as many decimals as the step needs: none from 1 up, one for 0.2 (0.7 rounded up), two for
// 0.01. The 1e-9 keeps a logarithm that lands a hair above a whole number from adding a decimal. A
// small negative value or a negative zero printed without decimals would read "-0", so that text
// becomes "0".
std::string numberText(double value, double step) {
    char text[32];
    const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return std::string(text) == "-0" ? "0" : text;
}

// Adds a circle to the path and leaves filling or stroking to the caller. Without the new
// sub-path, cairo_arc would draw a line from any current point to the start of the arc.
void circle(cairo_t* context, double x, double y, double r) {
    cairo_new_sub_path(context);
    cairo_arc(context, x, y, r, 0.0, 2.0 * std::numbers::pi);
}

// Units per arcsecond that fit every drawn disk and the track into the panel.
double trackScale(const MutualPictureData& e) {
    // The covered satellite sits at the panel's centre, so what counts is the farthest reach to
    // either side, not the track's total extent. Starting from its radius also keeps both divisors
    // above zero.
    double halfWidth = e.targetArcsec;
    double halfHeight = e.targetArcsec;
    for (const MutualPictureStep& s : e.steps) {
        // An unlabelled step has no disk drawn, so only its centre has to fit. A labelled one
        // reserves its penumbra, the larger of its two radii.
        const double r = s.label.empty() ? 0.0 : s.penumbraArcsec;
        halfWidth = std::max(halfWidth, std::abs(s.x) + r);
        halfHeight = std::max(halfHeight, std::abs(s.y) + r);
    }
    // The tighter direction decides, so that disks stay round. With half extents of 2 arcsec
    // across and 1 down, the room of 444 and 182 units allows 222 and 182 units per arcsecond, and
    // 182 is used.
    return std::min((trackRight - trackX0 - trackMargin) / halfWidth,
                    (trackBottom - trackY0 - trackMargin) / halfHeight);
}

// The step nearest the maximum among the labelled ones.
std::size_t labelledNearestMaximum(const MutualPictureData& e) {
    // Minutes count from the maximum, so the nearest step has the smallest absolute time. The
    // strict comparison keeps the earlier of two equally near: of -4 and +4 it picks -4.
    std::size_t best = e.steps.size();
    for (std::size_t k = 0; k < e.steps.size(); ++k)
        if (!e.steps[k].label.empty() &&
            (best == e.steps.size() ||
             std::abs(e.steps[k].minutes) < std::abs(e.steps[best].minutes)))
            best = k;
    return best;
}

// Layers are painted in order, later ones covering earlier: grid, covered disk, track, outlines,
// the filled disk of the maximum, then arrow, dots and times. Page y grows downward, so py
// subtracts to put positive y at the top.
void drawTrack(cairo_t* context, const MutualPictureData& e, double scale) {
    const auto px = [&](double x) { return trackX0 + scale * x; };
    const auto py = [&](double y) { return trackY0 - scale * y; };

    // Frame and a grid of whole arcsecond steps.
    cairo_rectangle(context, trackLeft, trackTop, trackRight - trackLeft, trackBottom - trackTop);
    // Clipping uses up the rectangle's path and holds everything up to cairo_reset_clip inside the
    // panel.
    cairo_clip(context);
    // At 182 units per arcsecond the panel is 5.27 arcsec wide; a step of 0.5 would give more than
    // 10 intervals, so the grid is 1 arcsec.
    const double grid = niceStep((trackRight - trackLeft) / scale, 10);
    setColour(context, gridColour);
    cairo_set_line_width(context, 1.0);
    // The cast cuts the fraction off, so the outermost line stays within the panel. At that scale
    // it gives 2 lines on either side of the centre and 1 above and below it, besides those
    // through the centre.
    const int across = static_cast<int>((trackRight - trackX0) / (scale * grid));
    const int down = static_cast<int>((trackBottom - trackY0) / (scale * grid));
    for (int n = -across; n <= across; ++n) {
        cairo_move_to(context, px(n * grid), trackTop);
        cairo_line_to(context, px(n * grid), trackBottom);
    }
    for (int n = -down; n <= down; ++n) {
        cairo_move_to(context, trackLeft, py(n * grid));
        cairo_line_to(context, trackRight, py(n * grid));
    }
    cairo_stroke(context);

    // The covered satellite.
    const Colour targetColour = satelliteColours[static_cast<std::size_t>(e.target - 1)];
    const Colour coverColour = satelliteColours[static_cast<std::size_t>(e.occulting - 1)];
    circle(context, px(0), py(0), scale * e.targetArcsec);
    setColour(context, targetColour);
    cairo_fill(context);

    // The track of the covering centre.
    cairo_set_source_rgb(context, 0.45, 0.45, 0.45);
    cairo_set_line_width(context, 1.2);
    for (std::size_t k = 0; k < e.steps.size(); ++k) {
        const MutualPictureStep& s = e.steps[k];
        k == 0 ? cairo_move_to(context, px(s.x), py(s.y))
               : cairo_line_to(context, px(s.x), py(s.y));
    }
    cairo_stroke(context);

    // The covering disk or the umbra at each labelled step; at the one nearest the maximum
    // filled, with the penumbra dashed.
    const std::size_t deepest = labelledNearestMaximum(e);
    for (std::size_t k = 0; k < e.steps.size(); ++k) {
        const MutualPictureStep& s = e.steps[k];
        if (s.label.empty())
            continue;
        circle(context, px(s.x), py(s.y), scale * s.coverArcsec);
        e.eclipse ? cairo_set_source_rgba(context, 0.15, 0.15, 0.15, 0.6)
                  : setColour(context, coverColour, 0.7);
        cairo_set_line_width(context, 1.2);
        cairo_stroke(context);
    }
    // Drawn after the loop so that its fill and heavier line lie over the outlines of the other
    // steps.
    const MutualPictureStep& deep = e.steps[deepest];
    if (e.eclipse) {
        const double dashes[] = {6.0, 4.0};
        cairo_set_dash(context, dashes, 2, 0.0);
        cairo_set_source_rgb(context, 0.2, 0.2, 0.2);
        cairo_set_line_width(context, 1.2);
        circle(context, px(deep.x), py(deep.y), scale * deep.penumbraArcsec);
        cairo_stroke(context);
        // The dash pattern stays in the context until it is changed; left set, it would break up
        // the outlines that follow.
        cairo_set_dash(context, nullptr, 0, 0.0);
    }
    circle(context, px(deep.x), py(deep.y), scale * deep.coverArcsec);
    e.eclipse ? cairo_set_source_rgba(context, 0.0, 0.0, 0.0, 0.55)
              : setColour(context, coverColour, 0.8);
    // Preserving the path lets the same circle be stroked as an outline after its translucent
    // fill.
    cairo_fill_preserve(context);
    e.eclipse ? cairo_set_source_rgb(context, 0.0, 0.0, 0.0) : setColour(context, coverColour);
    cairo_set_line_width(context, 2.0);
    cairo_stroke(context);
    // The covered satellite's edge is drawn again because the fill of the maximum may have tinted
    // it.
    circle(context, px(0), py(0), scale * e.targetArcsec);
    setColour(context, targetColour);
    cairo_set_line_width(context, 2.0);
    cairo_stroke(context);

    // The direction of motion at the track's end, and the times at the labelled centres,
    // above each where free, else below.
    const MutualPictureStep& end = e.steps.back();
    // Exists because check refuses fewer than two steps.
    const MutualPictureStep& before = e.steps[e.steps.size() - 2];
    // The angle is taken from page coordinates, so the flip of y is already in it and the
    // arrowhead follows the line as drawn.
    const double angle = std::atan2(py(end.y) - py(before.y), px(end.x) - px(before.x));
    cairo_set_source_rgb(context, 0.3, 0.3, 0.3);
    cairo_move_to(context, px(end.x), py(end.y));
    // The tip is the last centre, and the two back corners lie 12 units behind it, 0.4 radians to
    // either side. For motion straight to the right they are about 11 units back and 4.7 below and
    // above. The second move is relative to the first corner, hence the difference of two terms.
    cairo_rel_line_to(context, -12.0 * std::cos(angle - 0.4), -12.0 * std::sin(angle - 0.4));
    cairo_rel_line_to(context, 12.0 * std::cos(angle - 0.4) - 12.0 * std::cos(angle + 0.4),
                      12.0 * std::sin(angle - 0.4) - 12.0 * std::sin(angle + 0.4));
    cairo_close_path(context);
    cairo_fill(context);
    // Times are placed in step order, so an earlier label keeps its place and a later one has to
    // give way.
    LabelSpace labels;
    for (std::size_t k = 0; k < e.steps.size(); ++k) {
        const MutualPictureStep& s = e.steps[k];
        if (s.label.empty())
            continue;
        const double x = px(s.x), y = py(s.y);
        cairo_set_source_rgb(context, 0.0, 0.0, 0.0);
        circle(context, x, y, 2.5);
        cairo_fill(context);
        const double reach = scale * s.coverArcsec;
        // The maximum's time below both disks, where it is read against the page.
        const double under = std::max(y + reach, py(0) + scale * e.targetArcsec) + 16.0;
        // Text heights in order of preference. With the centre at y 300 and a reach of 40, an
        // ordinary step tries 254, 356, 238 and 372. If all four are taken the time is left out
        // and only the dot remains.
        const std::array<double, 4> places =
            k == deepest ? std::array<double, 4>{under, under + 16.0, y - reach - 6.0, y}
                         : std::array<double, 4>{y - reach - 6.0, y + reach + 16.0,
                                                 y - reach - 22.0, y + reach + 32.0};
        for (double ly : places) {
            const auto box = textBox(context, x, ly, s.label, 12.0, Anchor::centre, k == deepest);
            if (labels.isFree(box)) {
                setColour(context, textColour);
                labels.take(drawText(context, x, ly, s.label, 12.0, Anchor::centre, k == deepest));
                break;
            }
        }
    }
    // The frame is stroked only after the clip is lifted, since the clip would cut off the outer
    // half of a line centred on the panel's edge.
    cairo_reset_clip(context);
    cairo_set_source_rgb(context, 0.55, 0.55, 0.55);
    cairo_set_line_width(context, 1.0);
    cairo_rectangle(context, trackLeft, trackTop, trackRight - trackLeft, trackBottom - trackTop);
    cairo_stroke(context);

    setColour(context, textColour);
    drawText(context, trackLeft + 8.0, trackTop + 16.0,
             std::string(e.eclipse ? "Across the shadow at " : "Seen from the Earth at ") +
                 e.targetName + ", north (Jupiter's pole) up, west right; grid " +
                 numberText(grid, grid) + " arcsec",
             11.0);
    drawText(context, trackRight - 8.0, trackBottom - 8.0,
             e.eclipse ? "the umbra at the times marked, filled at the maximum with the "
                         "penumbra dashed"
                       : "the nearer disk at the times marked, filled at the maximum",
             11.0, Anchor::right);
}

void drawCurve(cairo_t* context, const MutualPictureData& e) {
    const double first = e.steps.front().minutes;
    const double last = e.steps.back().minutes;
    // Maps the first step to the left edge and the last to the right. Light 1 is at the top and 0
    // at the bottom, so 0.5 falls at y 710.
    const auto px = [&](double m) {
        return curveLeft + (m - first) / (last - first) * (curveRight - curveLeft);
    };
    const auto py = [&](double light) { return curveBottom - light * (curveBottom - curveTop); };

    cairo_set_line_width(context, 1.0);
    for (int q = 0; q <= 4; ++q) {
        const double light = q / 4.0;
        setColour(context, gridColour);
        cairo_move_to(context, curveLeft, py(light));
        cairo_line_to(context, curveRight, py(light));
        cairo_stroke(context);
        setColour(context, textColour);
        drawText(context, curveLeft - 8.0, py(light) + 4.0, numberText(light, 0.01), 11.0,
                 Anchor::right);
    }
    const double tick = niceStep(last - first, 12);
    // Begins at the first multiple of the tick inside the span: for -12.5 to 12.5 the tick is 5
    // and the marks run from -10 to +10. The 1e-9 still admits a last mark that repeated addition
    // has pushed slightly past the end.
    for (double m = std::ceil(first / tick) * tick; m <= last + 1e-9; m += tick) {
        setColour(context, gridColour);
        cairo_move_to(context, px(m), curveTop);
        cairo_line_to(context, px(m), curveBottom);
        cairo_stroke(context);
        setColour(context, textColour);
        // The plus sign has the same tolerance, so a zero carrying a rounding residue is not
        // written as "+0".
        const std::string text = (m > 1e-9 ? "+" : "") + numberText(m, tick);
        drawText(context, px(m), curveBottom + 16.0, text, 11.0, Anchor::centre);
    }
    drawText(context, (curveLeft + curveRight) / 2.0, curveBottom + 40.0,
             "minutes from the maximum (" + e.maximumLabel + ")", 12.0, Anchor::centre);
    // The origin moves to the middle of the panel's height before the quarter turn, so the text is
    // centred there and reads upward. Restoring undoes both for the drawing that follows.
    cairo_save(context);
    cairo_translate(context, curveLeft - 52.0, (curveTop + curveBottom) / 2.0);
    cairo_rotate(context, -std::numbers::pi / 2.0);
    drawText(context, 0.0, 0.0, "fraction of " + e.targetName + "'s light", 12.0, Anchor::centre);
    cairo_restore(context);

    const double dashes[] = {4.0, 3.0};
    cairo_set_dash(context, dashes, 2, 0.0);
    cairo_set_source_rgb(context, 0.4, 0.4, 0.4);
    // Minute 0 is the maximum, which the axis title names.
    cairo_move_to(context, px(0.0), curveTop);
    cairo_line_to(context, px(0.0), curveBottom);
    cairo_stroke(context);
    cairo_set_dash(context, nullptr, 0, 0.0);

    setColour(context, satelliteColours[static_cast<std::size_t>(e.target - 1)]);
    cairo_set_line_width(context, 2.5);
    for (std::size_t k = 0; k < e.steps.size(); ++k) {
        const MutualPictureStep& s = e.steps[k];
        k == 0 ? cairo_move_to(context, px(s.minutes), py(s.light))
               : cairo_line_to(context, px(s.minutes), py(s.light));
    }
    cairo_stroke(context);
    cairo_set_source_rgb(context, 0.0, 0.0, 0.0);
    // The labelled steps are those with dots in the track panel, so the two panels can be matched
    // dot by dot.
    for (const MutualPictureStep& s : e.steps) {
        if (s.label.empty())
            continue;
        circle(context, px(s.minutes), py(s.light), 3.0);
        cairo_fill(context);
    }
    cairo_set_source_rgb(context, 0.55, 0.55, 0.55);
    cairo_set_line_width(context, 1.0);
    cairo_rectangle(context, curveLeft, curveTop, curveRight - curveLeft, curveBottom - curveTop);
    cairo_stroke(context);
}

}  // namespace

// The check has to precede trackScale, which divides by extents built from the radii and
// positions.
void writeMutualEventPicture(const MutualPictureData& event, const std::filesystem::path& file) {
    check(event);
    chartFormatFromPath(file);
    const double scale = trackScale(event);
    // Carries what is needed to turn page positions back into quantities: arcseconds across are (x
    // - track.x0) / track.scale, and minutes follow from the curve's left and right edges with the
    // first and last minute. Any change to the panels' mapping has to be reflected here.
    const std::string description =
        "vantrel-chart; picture=mutual; event=" + event.code +
        "; occulting=" + std::to_string(event.occulting) +
        "; target=" + std::to_string(event.target) + "; track.x0=" + descriptionNumber(trackX0) +
        "; track.y0=" + descriptionNumber(trackY0) + "; track.scale=" + descriptionNumber(scale) +
        " px/arcsec; curve.left=" + descriptionNumber(curveLeft) +
        "; curve.right=" + descriptionNumber(curveRight) +
        "; curve.top=" + descriptionNumber(curveTop) +
        "; curve.bottom=" + descriptionNumber(curveBottom) +
        "; minutes.first=" + descriptionNumber(event.steps.front().minutes) +
        "; minutes.last=" + descriptionNumber(event.steps.back().minutes) + colourDescription();
    // The drawing uses the same scale value that the description reports, so the two agree.
    writeChartFile(file, pageWidth, pageHeight, event.title, description, [&](cairo_t* context) {
        cairo_set_source_rgb(context, 0.0, 0.0, 0.0);
        drawText(context, pageWidth / 2.0, 32.0, event.title, 18.0, Anchor::centre, true);
        setColour(context, textColour);
        drawText(context, pageWidth / 2.0, 58.0, event.caption, 12.0, Anchor::centre);
        drawTrack(context, event, scale);
        drawCurve(context, event);
    });
}

}  // namespace vantrel::chart
