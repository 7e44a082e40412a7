// SPDX-License-Identifier: GPL-3.0-or-later
// The month chart: east-west offsets against time running down the page.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

#include "chart_drawing.hpp"
#include "chart_file.hpp"
#include "curve_chords.hpp"
#include "kov3/chart/chart_pictures.hpp"

namespace vantrel::chart {

namespace {

// The page's layout, in units (pixels of a PNG, points of SVG and PDF).
constexpr int pageWidth = 1000;
constexpr double centreX = 504.0;        // Jupiter's centre across the page
constexpr double radiusScale = 16.0;     // units per Jupiter equatorial radius
constexpr double reachRadii = 28.0;      // the plot's half width in radii
constexpr double timeTop = 130.0;        // 0h UT of the month's first day
constexpr double screenHourScale = 2.0;  // units per hour down the page
constexpr double paperHourScale = 6.0;   // on paper, where labels are larger
constexpr double plotLeft = centreX - reachRadii * radiusScale;
constexpr double plotRight = centreX + reachRadii * radiusScale;
constexpr int bottomMargin = 40;

struct MonthLayout {
    int right;  // +1 when west is to the right
    double pageX(double x) const { return centreX + right * radiusScale * x; }
    double hourScale = screenHourScale;
    double pageY(double hours) const { return timeTop + hourScale * hours; }
};

bool seen(const SatelliteSample& satellite) { return !satellite.occulted && !satellite.eclipsed; }

// The days down the page: the month's own, or the UT days.
std::vector<ChartDay> chartDays(const MonthData& month) {
    if (!month.days.empty()) {
        return month.days;
    }
    std::vector<ChartDay> days;
    for (int day = 0; day < month.dayCount; ++day) {
        days.push_back({24.0 * day, 24.0 * (day + 1), std::to_string(day + 1)});
    }
    return days;
}

void checkMonth(const MonthData& month) {
    if (month.dayCount < 28 || month.dayCount > 31) {
        throw std::invalid_argument("a month chart of " + std::to_string(month.dayCount) +
                                    " days cannot be drawn (28 to 31)");
    }
    if (month.samples.size() < 2) {
        throw std::invalid_argument("a month chart needs at least two samples, not " +
                                    std::to_string(month.samples.size()));
    }
    for (std::size_t i = 1; i < month.samples.size(); ++i) {
        if (!(month.samples[i].hours > month.samples[i - 1].hours)) {
            throw std::invalid_argument("the month chart's samples go back in time at hour " +
                                        std::to_string(month.samples[i].hours));
        }
    }
    double end = 24.0 * month.dayCount;
    if (month.samples.front().hours < 0.0 || month.samples.back().hours > end) {
        throw std::invalid_argument("the month chart's samples run from hour " +
                                    std::to_string(month.samples.front().hours) + " to " +
                                    std::to_string(month.samples.back().hours) +
                                    ", outside the month's 0 to " + std::to_string(end));
    }
    for (const ChartEvent& event : month.events) {
        if (!(event.hours >= month.samples.front().hours &&
              event.hours <= month.samples.back().hours)) {
            throw std::invalid_argument("an event at hour " + std::to_string(event.hours) +
                                        " is outside the month chart's samples");
        }
        if (event.satellite < 1 || event.satellite > chartSatelliteCount) {
            throw std::invalid_argument("an event of satellite " + std::to_string(event.satellite) +
                                        " cannot be charted (1 to 4)");
        }
    }
}

void drawFrame(cairo_t* context, const MonthData& month, const MonthLayout& layout) {
    double bottom = layout.pageY(24.0 * month.dayCount);
    const std::vector<ChartDay> days = chartDays(month);
    for (std::size_t day = 1; day < days.size(); day += 2) {
        const double top = layout.pageY(std::max(days[day].startHours, 0.0));
        const double end = layout.pageY(std::min(days[day].endHours, 24.0 * month.dayCount));
        if (end > top) {
            cairo_set_source_rgb(context, 0.95, 0.95, 0.95);
            cairo_rectangle(context, plotLeft, top, plotRight - plotLeft, end - top);
            cairo_fill(context);
        }
    }
    setColour(context, diskColour);
    cairo_rectangle(context, centreX - radiusScale, timeTop, 2.0 * radiusScale, bottom - timeTop);
    cairo_fill(context);

    // Every five radii a faint line down the month and a number above it.
    cairo_set_line_width(context, 0.5);
    for (int radii = -25; radii <= 25; radii += 5) {
        double x = layout.pageX(radii);
        cairo_set_source_rgb(context, 0.82, 0.82, 0.82);
        cairo_move_to(context, x, timeTop);
        cairo_line_to(context, x, bottom);
        cairo_stroke(context);
        cairo_set_source_rgb(context, 0.25, 0.25, 0.25);
        drawText(context, x, timeTop - 6.0, std::to_string(std::abs(radii)), 9.0, Anchor::centre);
    }
    setColour(context, diskOutline);
    cairo_set_line_width(context, 0.8);
    for (double edge : {-1.0, 1.0}) {
        cairo_move_to(context, layout.pageX(edge), timeTop);
        cairo_line_to(context, layout.pageX(edge), bottom);
        cairo_stroke(context);
    }

    // Day lines and labels, hour ticks on both sides (longer every 6 hours),
    // the hours counted from each day's start; a day cut by the month's ends
    // is labelled where it shows.
    // The lines go in one path of each width, stroked once: they cover no
    // pixel of one another, so the pixels are those of a stroke each.
    cairo_set_source_rgb(context, 0.2, 0.2, 0.2);
    const double monthHours = 24.0 * month.dayCount;
    std::vector<double> dayLines;
    std::vector<std::pair<double, double>> ticks;  // page y and length
    TextMeasures hourLabels;
    for (const ChartDay& day : days) {
        const double first = std::max(day.startHours, 0.0);
        const double last = std::min(day.endHours, monthHours);
        if (last <= first) {
            continue;
        }
        if (day.startHours >= 0.0) {
            dayLines.push_back(layout.pageY(day.startHours));
        }
        if (last - first >= 6.0) {
            drawText(context, plotLeft - 8.0, layout.pageY((first + last) / 2.0) + 4.0, day.label,
                     11.0, Anchor::right, true);
        }
        for (int hour = 1; day.startHours + hour < day.endHours; ++hour) {
            const double at = day.startHours + hour;
            if (at <= 0.0 || at >= monthHours) {
                continue;
            }
            double tick = hour % 6 == 0 ? 7.0 : 3.0;
            double yHour = layout.pageY(at);
            ticks.emplace_back(yHour, tick);
            if (hour % 6 == 0) {
                const std::string label = std::to_string(hour) + "h";
                drawMeasuredText(context, hourLabels.of(context, label, 7.0), plotRight + 4.0,
                                 yHour + 2.5, label);
            }
        }
    }
    for (const double y : dayLines) {
        cairo_move_to(context, plotLeft, y);
        cairo_line_to(context, plotRight, y);
    }
    cairo_set_line_width(context, 0.8);
    cairo_stroke(context);
    for (const auto& [yHour, tick] : ticks) {
        cairo_move_to(context, plotLeft, yHour);
        cairo_line_to(context, plotLeft + tick, yHour);
        cairo_move_to(context, plotRight, yHour);
        cairo_line_to(context, plotRight - tick, yHour);
    }
    cairo_set_line_width(context, 0.6);
    cairo_stroke(context);
    cairo_set_line_width(context, 0.8);
    cairo_move_to(context, plotLeft, bottom);
    cairo_line_to(context, plotRight, bottom);
    cairo_stroke(context);
    cairo_rectangle(context, plotLeft, timeTop, plotRight - plotLeft, bottom - timeTop);
    cairo_stroke(context);
}

void drawHeading(cairo_t* context, const MonthData& month, Orientation orientation,
                 const MonthLayout& layout) {
    cairo_set_source_rgb(context, 0.0, 0.0, 0.0);
    const std::string title = "Jupiter's satellites, " + month.title +
                              (month.hidden ? ", from " + month.siteName : std::string());
    drawText(context, pageWidth / 2.0, 30.0, title,
             fittedTextSize(context, title, 18.0, pageWidth - 20.0, true), Anchor::centre, true);
    drawText(context, pageWidth / 2.0, 50.0,
             "Orientation " + std::string(orientationName(orientation)) + " (" +
                 orientationWords(orientation) + "); 16 units per Jupiter radius across, " +
                 descriptionNumber(layout.hourScale) + " per hour down; days and hours of " +
                 month.timeName + ".",
             10.0, Anchor::centre);

    // The legend: each satellite's colour and name, then the line styles.
    double x = 90.0;
    for (int k = 0; k < chartSatelliteCount; ++k) {
        setColour(context, satelliteColours[k]);
        cairo_rectangle(context, x, 65.0, 22.0, 9.0);
        cairo_fill(context);
        cairo_set_source_rgb(context, 0.0, 0.0, 0.0);
        std::array<double, 4> box =
            drawText(context, x + 27.0, 74.0,
                     std::string(galileanNumerals[k]) + " " + std::string(galileanNames[k]), 11.0);
        x = box[2] + 22.0;
    }
    cairo_set_source_rgb(context, 0.3, 0.3, 0.3);
    drawText(context, x, 74.0, "faint, dashed: behind the disk or eclipsed", 10.0);
    std::array<double, 4> dots = drawText(
        context, 90.0, 92.0,
        "dots: events (Tr transit, Sh shadow, Ec eclipse, Oc occultation; I/E ingress/egress, "
        "D/R disappearance/reappearance)",
        10.0);
    if (month.hidden) {
        cairo_set_source_rgba(context, 0.2, 0.25, 0.55, 0.16);
        cairo_rectangle(context, dots[2] + 14.0, 83.0, 22.0, 11.0);
        cairo_fill(context);
        cairo_set_source_rgb(context, 0.3, 0.3, 0.3);
        drawText(context, dots[2] + 40.0, 92.0, "Jupiter not seen", 10.0);
    }

    cairo_set_source_rgb(context, 0.0, 0.0, 0.0);
    bool westRight = layout.right > 0;
    drawText(context, plotLeft, timeTop - 20.0, westRight ? "<- EAST" : "<- WEST", 10.0,
             Anchor::left, true);
    drawText(context, plotRight, timeTop - 20.0, westRight ? "WEST ->" : "EAST ->", 10.0,
             Anchor::right, true);
    drawText(context, centreX, timeTop - 20.0, "Jupiter radii", 9.0, Anchor::centre);
}

// The hours when Jupiter cannot be seen from the site, shaded across the plot.
void drawHidden(cairo_t* context, const MonthData& month, const MonthLayout& layout) {
    if (!month.hidden) {
        return;
    }
    cairo_set_source_rgba(context, 0.2, 0.25, 0.55, 0.16);
    for (const HourSpan& span : *month.hidden) {
        const double top = layout.pageY(std::max(span.begin, 0.0));
        const double bottom = layout.pageY(std::min(span.end, 24.0 * month.dayCount));
        if (bottom > top) {
            cairo_rectangle(context, plotLeft, top, plotRight - plotLeft, bottom - top);
        }
    }
    cairo_fill(context);
}

// One path per run of samples with the same visibility: solid where the
// satellite is seen, faint and dashed where it is hidden. A hidden run is
// joined to the samples seen on either side so that the curve stays whole.
// A run keeps its first and last samples and, between them, those its chords
// need to pass within chordTolerance of every other (chordVertices).
void drawCurves(cairo_t* context, const MonthData& month, const MonthLayout& layout) {
    const std::vector<InstantSample>& samples = month.samples;
    for (int k = 0; k < chartSatelliteCount; ++k) {
        std::size_t start = 0;
        while (start < samples.size()) {
            bool visible = seen(samples[start].satellites[k]);
            std::size_t end = start;
            while (end + 1 < samples.size() && seen(samples[end + 1].satellites[k]) == visible) {
                ++end;
            }
            std::size_t first = visible || start == 0 ? start : start - 1;
            std::size_t last = visible || end + 1 == samples.size() ? end : end + 1;
            const std::vector<std::size_t> vertices = chordVertices(
                first, last, [&](std::size_t i) { return samples[i].hours; },
                [&](std::size_t i) { return samples[i].satellites[k].x; }, chordTolerance);
            for (const std::size_t i : vertices) {
                const InstantSample& sample = samples[i];
                double x = layout.pageX(sample.satellites[k].x);
                double y = layout.pageY(sample.hours);
                if (i == first) {
                    cairo_move_to(context, x, y);
                }
                // A run of one sample is a segment of no length, drawn as a
                // dot by the round caps.
                if (i != first || first == last) {
                    cairo_line_to(context, x, y);
                }
            }
            if (visible) {
                setColour(context, satelliteColours[k]);
                cairo_set_line_width(context, 1.6);
                cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
                cairo_set_dash(context, nullptr, 0, 0.0);
            } else {
                setColour(context, satelliteColours[k], 0.45);
                cairo_set_line_width(context, 1.2);
                cairo_set_line_cap(context, CAIRO_LINE_CAP_BUTT);
                const double dash[] = {3.0, 2.0};
                cairo_set_dash(context, dash, 2, 0.0);
            }
            cairo_stroke(context);
            start = end + 1;
        }
    }
    cairo_set_dash(context, nullptr, 0, 0.0);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_BUTT);
}

// A satellite's offset at an instant, by straight lines between the samples.
double offsetAt(const std::vector<InstantSample>& samples, int k, double hours) {
    auto after = std::lower_bound(
        samples.begin(), samples.end(), hours,
        [](const InstantSample& sample, double value) { return sample.hours < value; });
    if (after == samples.begin()) {
        return after->satellites[k].x;
    }
    if (after == samples.end()) {
        return samples.back().satellites[k].x;
    }
    auto before = after - 1;
    double fraction = (hours - before->hours) / (after->hours - before->hours);
    return before->satellites[k].x + fraction * (after->satellites[k].x - before->satellites[k].x);
}

void drawEvents(cairo_t* context, const MonthData& month, const MonthLayout& layout) {
    constexpr double labelSize = 6.5;
    LabelSpace space;
    for (const ChartEvent& event : month.events) {
        int k = event.satellite - 1;
        double x = layout.pageX(offsetAt(month.samples, k, event.hours));
        double y = layout.pageY(event.hours);
        cairo_arc(context, x, y, 2.6, 0.0, 2.0 * std::numbers::pi);
        setColour(context, satelliteColours[k]);
        cairo_fill_preserve(context);
        cairo_set_source_rgb(context, 0.0, 0.0, 0.0);
        cairo_set_line_width(context, 0.6);
        cairo_stroke(context);
        space.take({x - 3.0, y - 3.0, x + 3.0, y + 3.0});
    }
    // Labels beside their dots on the side away from the disk, moved along
    // the curve's direction and outward, then to the other side, until they
    // cover no dot and no other label; a label set apart from its dot gets a
    // thin line to it. A label with no free place is left out rather than
    // drawn over another (the dot keeps its satellite's colour). Each code
    // is measured once.
    TextMeasures labelMeasures;
    for (const ChartEvent& event : month.events) {
        int k = event.satellite - 1;
        double x = layout.pageX(offsetAt(month.samples, k, event.hours));
        double dotY = layout.pageY(event.hours);
        double y = dotY + 2.5;
        bool outwardRight = x >= centreX;
        std::array<double, 4> box{};
        bool placed = false;
        double placedShift = 0.0;
        const TextMeasure label = labelMeasures.of(context, event.code, labelSize);
        for (double side : {1.0, -1.0}) {
            const double direction = (outwardRight ? 1.0 : -1.0) * side;
            const Anchor anchor = direction > 0.0 ? Anchor::left : Anchor::right;
            for (double shift : {4.5, 14.0, 24.0, 34.0, 48.0, 64.0, 80.0}) {
                for (double dy :
                     {0.0, 5.0, -5.0, 10.0, -10.0, 15.0, -15.0, 22.0, -22.0, 30.0, -30.0}) {
                    box = measuredBox(label, x + direction * shift, y + dy, anchor);
                    if (box[0] > plotLeft && box[2] < plotRight && space.isFree(box)) {
                        placed = true;
                        placedShift = shift;
                        break;
                    }
                }
                if (placed) {
                    break;
                }
            }
            if (placed) {
                break;
            }
        }
        if (!placed) {
            continue;
        }
        if (placedShift > 14.0) {
            const double toX = box[0] > x ? box[0] : box[2];
            cairo_set_source_rgba(context, 0.3, 0.3, 0.3, 0.6);
            cairo_set_line_width(context, 0.4);
            cairo_move_to(context, x, dotY);
            cairo_line_to(context, toX, (box[1] + box[3]) / 2.0);
            cairo_stroke(context);
        }
        space.take(box);
        cairo_set_source_rgba(context, 1.0, 1.0, 1.0, 0.75);
        cairo_rectangle(context, box[0] - 0.5, box[1], box[2] - box[0] + 1.0, box[3] - box[1]);
        cairo_fill(context);
        Colour hue = satelliteColours[k];
        setColour(context, Colour{static_cast<std::uint8_t>(hue.red * 3 / 5),
                                  static_cast<std::uint8_t>(hue.green * 3 / 5),
                                  static_cast<std::uint8_t>(hue.blue * 3 / 5)});
        drawMeasuredText(context, label, box[0], box[1] + labelSize * 0.8, event.code);
    }
}

}  // namespace

void writeMonthChart(const MonthData& month, Orientation orientation,
                     const std::filesystem::path& file, std::optional<Paper> paper) {
    chartFormatFromPath(file);
    checkMonth(month);
    MonthLayout layout{orientationSigns(orientation).right,
                       paper ? paperHourScale : screenHourScale};
    const double hourScale = layout.hourScale;
    int pageHeight = static_cast<int>(timeTop + 24.0 * hourScale * month.dayCount) + bottomMargin;
    std::string description =
        "vantrel-chart; picture=month; " + orientationDescription(orientation) +
        "; x0=" + descriptionNumber(centreX) + "; scale=" + descriptionNumber(radiusScale) +
        " px/radius; t0=" + descriptionNumber(timeTop) +
        "; hour_scale=" + descriptionNumber(hourScale) + " px/hour" + colourDescription();
    const auto draw = [&](cairo_t* context) {
        drawFrame(context, month, layout);
        drawHidden(context, month, layout);
        drawCurves(context, month, layout);
        drawEvents(context, month, layout);
        drawHeading(context, month, orientation, layout);
    };
    const std::string title = "Jupiter's satellites, " + month.title;
    if (paper) {
        writeChartOnPaper(file, pageWidth, pageHeight, title, *paper, draw);
    } else {
        writeChartFile(file, pageWidth, pageHeight, title, description, draw);
    }
}

}  // namespace vantrel::chart
