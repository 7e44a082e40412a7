// SPDX-License-Identifier: GPL-3.0-or-later
// The month chart's SVG read back: the curves at the offsets they were drawn
// from, broken where the satellites are hidden, east on the side the
// orientation puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "chart_test_files.hpp"
#include "kov3/chart/chart_pictures.hpp"
#include "svg_reading.hpp"
#include "synthetic_month.hpp"

namespace vantrel::chart::testing {
namespace {

constexpr int stepMinutes = 10;
constexpr double offsetTolerance = 0.01;  // Jupiter equatorial radii

bool seen(const SatelliteSample& satellite) { return !satellite.occulted && !satellite.eclipsed; }

// A curve read back: the satellite, seen or hidden, and the sample index and
// offset of each of its points.
struct ReadCurve {
    int satellite;
    bool solid;
    std::vector<std::size_t> samples;
    std::vector<double> offsets;
};

std::vector<ReadCurve> readCurves(const std::string& svg) {
    std::map<std::string, std::string> fields = descriptionFields(svg);
    double x0 = numberField(fields, "x0");
    double scale = numberField(fields, "scale");
    double rightSign = numberField(fields, "right_sign");
    double t0 = numberField(fields, "t0");
    double hourScale = numberField(fields, "hour_scale");
    std::vector<ReadCurve> curves;
    for (const SvgPath& path : svgPaths(svg)) {
        if (path.styleOf("fill") != "none") {
            continue;
        }
        std::optional<int> satellite = satelliteOfColour(fields, path.styleOf("stroke"));
        if (!satellite) {
            continue;
        }
        EXPECT_EQ(path.transform, "") << "a curve's points are not in page coordinates";
        ReadCurve curve{*satellite, std::stod(path.styleOf("stroke-opacity")) == 1.0, {}, {}};
        for (const SvgPoint& point : path.points) {
            double hours = (point.y - t0) / hourScale;
            double step = hours * 60.0 / stepMinutes;
            EXPECT_NEAR(step, std::round(step), 0.01) << "a point between the samples";
            curve.samples.push_back(static_cast<std::size_t>(std::lround(step)));
            curve.offsets.push_back((point.x - x0) / (rightSign * scale));
        }
        curves.push_back(curve);
    }
    return curves;
}

class MonthChartSvg : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { month_ = new MonthData(syntheticMonth(stepMinutes)); }
    static void TearDownTestSuite() { delete month_; }
    static MonthData* month_;
    TemporaryDirectory directory_;
};
MonthData* MonthChartSvg::month_ = nullptr;

// Every point of every curve, converted back with the scale and orientation
// the chart states, is its sample's offset; every sample a satellite is seen
// at is on one solid curve, and every solid curve ends where the satellite is
// hidden next or the month ends.
TEST_F(MonthChartSvg, CurvesReadBackAsTheOffsetsAndBreakWhereHidden) {
    struct Case {
        Orientation orientation;
        const char* rightSign;
        const char* east;
    };
    const Case cases[] = {{Orientation::direct, "+1", "left"},
                          {Orientation::inverted, "-1", "right"},
                          {Orientation::mirrored, "-1", "right"}};
    const std::vector<InstantSample>& samples = month_->samples;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(orientationName(c.orientation)));
        std::filesystem::path file = directory_.path() / "month.svg";
        writeMonthChart(*month_, c.orientation, file);
        std::string svg = readFile(file);
        std::map<std::string, std::string> fields = descriptionFields(svg);
        EXPECT_EQ(fields["picture"], "month");
        EXPECT_EQ(fields["orientation"], orientationName(c.orientation));
        EXPECT_EQ(fields["right_sign"], c.rightSign);
        EXPECT_EQ(fields["east"], c.east);

        // Cairo leaves out a point that continues a straight line, so the
        // runs are checked by their ends.
        std::vector<ReadCurve> curves = readCurves(svg);
        for (int k = 0; k < chartSatelliteCount; ++k) {
            std::vector<std::pair<std::size_t, std::size_t>> seenRuns, hiddenRuns;
            for (std::size_t i = 0; i < samples.size(); ++i) {
                bool visible = seen(samples[i].satellites[k]);
                if (i == 0 || visible != seen(samples[i - 1].satellites[k])) {
                    (visible ? seenRuns : hiddenRuns).push_back({i, i});
                }
                (visible ? seenRuns : hiddenRuns).back().second = i;
            }
            EXPECT_FALSE(hiddenRuns.empty()) << "the made-up month hides satellite " << k + 1;
            std::vector<std::pair<std::size_t, std::size_t>> solidRead, faintRead;
            for (const ReadCurve& curve : curves) {
                if (curve.satellite != k + 1) {
                    continue;
                }
                ASSERT_FALSE(curve.samples.empty());
                for (std::size_t i = 0; i < curve.samples.size(); ++i) {
                    ASSERT_LT(curve.samples[i], samples.size());
                    const InstantSample& sample = samples[curve.samples[i]];
                    ASSERT_NEAR(curve.offsets[i], sample.satellites[k].x, offsetTolerance)
                        << "satellite " << k + 1 << " at hour " << sample.hours;
                }
                (curve.solid ? solidRead : faintRead)
                    .push_back({curve.samples.front(), curve.samples.back()});
            }
            // A faint curve reaches from the last sample seen before the run to
            // the first seen after it.
            for (auto& run : hiddenRuns) {
                run.first -= run.first > 0 ? 1 : 0;
                run.second += run.second + 1 < samples.size() ? 1 : 0;
            }
            EXPECT_EQ(solidRead, seenRuns) << "satellite " << k + 1;
            EXPECT_EQ(faintRead, hiddenRuns) << "satellite " << k + 1;
        }
    }
}

// With a site the hours when Jupiter cannot be seen are shaded across the
// plot, each span at its hours (cut at the month's ends); local days do not
// move the curves.
TEST_F(MonthChartSvg, HiddenHoursAreShadedAtTheirHours) {
    MonthData month = *month_;
    month.timeName = "Europe/Paris";
    month.days = {{-1.0, 23.0, "1"}, {23.0, 46.0, "2"}};  // a 23-hour day
    for (int day = 2; day < month.dayCount; ++day) {
        month.days.push_back({22.0 + 24.0 * (day - 1), 22.0 + 24.0 * day, std::to_string(day + 1)});
    }
    month.hidden = std::vector<HourSpan>{{-5.0, 17.25}, {30.5, 41.0}, {740.0, 800.0}};
    month.siteName = "48.8530 N, 2.3500 E, 35 m";
    const std::filesystem::path file = directory_.path() / "month.svg";
    writeMonthChart(month, Orientation::direct, file);
    const std::string svg = readFile(file);
    const std::map<std::string, std::string> fields = descriptionFields(svg);
    const double t0 = numberField(fields, "t0");
    const double hourScale = numberField(fields, "hour_scale");
    std::vector<std::pair<double, double>> shaded;  // hours of each shaded rectangle
    for (const SvgPath& path : svgPaths(svg)) {
        if (!sameColour(path.styleOf("fill"), "#33408c") || path.points.size() < 4 ||
            path.points.front().y < t0) {
            continue;  // not a shading, or the legend's sample
        }
        // The spans are filled together: one rectangle per four points.
        for (std::size_t at = 0; at + 4 <= path.points.size(); at += 4) {
            double top = 1e9, bottom = -1e9;
            for (std::size_t i = at; i < at + 4; ++i) {
                top = std::min(top, path.points[i].y);
                bottom = std::max(bottom, path.points[i].y);
            }
            shaded.push_back({(top - t0) / hourScale, (bottom - t0) / hourScale});
        }
    }
    ASSERT_EQ(shaded.size(), 3u);
    const std::vector<std::pair<double, double>> expected = {
        {0.0, 17.25}, {30.5, 41.0}, {740.0, 744.0}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(shaded[i].first, expected[i].first, 0.01) << i;
        EXPECT_NEAR(shaded[i].second, expected[i].second, 0.01) << i;
    }
    EXPECT_EQ(readCurves(svg).size(), readCurves(readFile([&] {
                                          const auto plain = directory_.path() / "plain.svg";
                                          writeMonthChart(*month_, Orientation::direct, plain);
                                          return plain;
                                      }()))
                                          .size());
}

// On paper the chart is a PDF of pages of that paper's size (points), the
// month over several of them; a view fits one. Paper takes a PDF only.
TEST_F(MonthChartSvg, OnPaperThePdfHasThePapersPages) {
    struct PaperCase {
        Paper paper;
        const char* mediaBox;
    };
    for (const PaperCase& c : {PaperCase{Paper::a4, "/MediaBox [ 0 0 595.2756 841.8898 ]"},
                               PaperCase{Paper::letter, "/MediaBox [ 0 0 612 792 ]"}}) {
        const std::filesystem::path month = directory_.path() / "month.pdf";
        writeMonthChart(*month_, Orientation::direct, month, c.paper);
        const std::string pdf = readFile(month);
        std::size_t pages = 0;
        for (std::size_t at = 0; (at = pdf.find(c.mediaBox, at)) != std::string::npos; ++at) {
            ++pages;
        }
        EXPECT_GE(pages, 3u) << c.mediaBox;
        EXPECT_EQ(pdf.find("/MediaBox [ 0 0 1000"), std::string::npos);

        const std::filesystem::path view = directory_.path() / "view.pdf";
        writeInstantView(month_->samples[100], syntheticStretch, "t", Orientation::direct, view,
                         20.0, c.paper);
        const std::string viewPdf = readFile(view);
        EXPECT_NE(viewPdf.find(c.mediaBox), std::string::npos) << c.mediaBox;
        EXPECT_EQ(viewPdf.find(c.mediaBox), viewPdf.rfind(c.mediaBox)) << "more than one page";
    }
    const std::filesystem::path png = directory_.path() / "month.png";
    EXPECT_THROW(writeMonthChart(*month_, Orientation::direct, png, Paper::a4),
                 std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(png));
}

// The event labels' boxes as the SVG sets them: each label is a group of
// glyphs in its satellite's darkened colour; the box runs from the first
// glyph's origin to 2 units past the last's (the narrowest last letter, I, is
// 1.9 wide at 6.5 units; the others reach up to 3 units further, inside the
// 1.5-unit gap the labels keep) and from the cap height to the descent.
std::vector<std::array<double, 4>> eventLabelBoxes(const std::string& svg) {
    const std::map<std::string, std::string> fields = descriptionFields(svg);
    std::vector<std::string> darkened;
    for (int k = 0; k < chartSatelliteCount; ++k) {
        unsigned int rgb[3] = {0, 0, 0};
        std::sscanf(fields.at("colour." + std::string(galileanNumerals[k])).c_str(),
                    "#%02x%02x%02x", &rgb[0], &rgb[1], &rgb[2]);
        char hex[32];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", (rgb[0] & 0xffU) * 3 / 5,
                      (rgb[1] & 0xffU) * 3 / 5, (rgb[2] & 0xffU) * 3 / 5);
        darkened.push_back(hex);
    }
    std::vector<std::array<double, 4>> boxes;
    const std::string open = "<g style=\"fill:";
    for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
        const std::string colour =
            svg.substr(at + open.size(), svg.find(';', at) - at - open.size());
        if (std::none_of(darkened.begin(), darkened.end(),
                         [&](const std::string& hex) { return sameColour(colour, hex); })) {
            continue;
        }
        const std::size_t end = svg.find("</g>", at);
        double left = 1e9, right = -1e9, baseline = 0.0;
        for (std::size_t use = svg.find("<use", at); use < end; use = svg.find("<use", use + 1)) {
            double x = 0.0;
            std::sscanf(svg.c_str() + svg.find(" x=\"", use), " x=\"%lf\" y=\"%lf\"", &x,
                        &baseline);
            left = std::min(left, x);
            right = std::max(right, x + 2.0);
        }
        boxes.push_back({left, baseline - 6.5 * 0.8, right, baseline + 6.5 * 0.25});
    }
    return boxes;
}

bool overlap(const std::array<double, 4>& a, const std::array<double, 4>& b) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// No event label covers another label or any event's dot, on a month with a
// crowd beyond any real night: forty events of Io and Europa within an hour,
// so that some labels find no free place.
TEST_F(MonthChartSvg, EventLabelsCoverNoDotAndNoOtherLabel) {
    MonthData month = *month_;
    const char* codes[] = {"TrI", "ShI", "OcR", "EcD", "TrE", "ShE", "OcD", "EcR"};
    for (int i = 0; i < 40; ++i) {
        month.events.push_back({200.0 + 0.025 * i, i % 2 + 1, codes[i % 8]});
    }
    std::sort(month.events.begin(), month.events.end(),
              [](const ChartEvent& a, const ChartEvent& b) { return a.hours < b.hours; });
    const std::filesystem::path file = directory_.path() / "month.svg";
    writeMonthChart(month, Orientation::direct, file);
    const std::string svg = readFile(file);
    const std::vector<std::array<double, 4>> labels = eventLabelBoxes(svg);
    ASSERT_GT(labels.size(), month_->events.size() * 9 / 10) << "labels left out";
    ASSERT_LE(labels.size(), month.events.size());
    const std::map<std::string, std::string> fields = descriptionFields(svg);
    std::vector<std::array<double, 4>> dots;
    for (const SvgPath& path : svgPaths(svg)) {
        if (path.hasCurves && satelliteOfColour(fields, path.styleOf("fill"))) {
            const SvgPoint centre = boxCentre(path);
            dots.push_back({centre.x - 2.6, centre.y - 2.6, centre.x + 2.6, centre.y + 2.6});
        }
    }
    ASSERT_EQ(dots.size(), month.events.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(overlap(labels[i], labels[j])) << "labels " << i << " and " << j;
        }
        for (const auto& dot : dots) {
            EXPECT_FALSE(overlap(labels[i], dot))
                << "label at " << labels[i][0] << ", " << labels[i][1] << "; dot at " << dot[0]
                << ", " << dot[1];
        }
    }
}

TEST_F(MonthChartSvg, DataThatCannotBeChartedIsRefusedBeforeAnyFile) {
    MonthData oneSample = *month_;
    oneSample.samples.resize(1);
    MonthData backwards = *month_;
    std::swap(backwards.samples[3], backwards.samples[4]);
    MonthData badEvent = *month_;
    badEvent.events.push_back({1.0, 5, "TrI"});
    MonthData shortMonth = *month_;
    shortMonth.dayCount = 27;
    MonthData lateEvent = *month_;
    lateEvent.events.push_back({31.0 * 24.0 + 0.5, 1, "TrI"});
    MonthData pastTheMonth = *month_;
    pastTheMonth.dayCount = 30;
    for (const MonthData* month :
         {&oneSample, &backwards, &badEvent, &shortMonth, &lateEvent, &pastTheMonth}) {
        EXPECT_THROW(writeMonthChart(*month, Orientation::direct, directory_.path() / "m.svg"),
                     std::invalid_argument);
    }
    EXPECT_TRUE(std::filesystem::is_empty(directory_.path()));
}

// A title longer than the page (the model's reason, the contacts and a site)
// is set smaller so that it stays on the page, in both pictures; the glyphs
// of the title's line (its baseline) start and end within the page's 1000
// units.
TEST_F(MonthChartSvg, ALongTitleStaysOnThePage) {
    const std::string title =
        "Apr 2016, precise (the default here; --theory for the analytical theory), outer "
        "contacts";
    MonthData month = *month_;
    month.title = title;
    month.hidden = std::vector<HourSpan>{{0.0, 10.0}};
    month.siteName = "48.8530 N, 2.3500 E, 35 m";
    const std::filesystem::path chart = directory_.path() / "month.svg";
    writeMonthChart(month, Orientation::direct, chart);
    const std::filesystem::path view = directory_.path() / "view.svg";
    writeInstantView(month_->samples[100], syntheticStretch, "2016-04-12 12:12:00 UT, " + title,
                     Orientation::direct, view);
    for (const auto& [file, baseline] : {std::pair{chart, "30"}, std::pair{view, "32"}}) {
        const std::string svg = readFile(file);
        const std::string line = std::string("\" y=\"") + baseline + "\"/>";
        std::vector<double> xs;
        for (std::size_t at = svg.find(line); at != std::string::npos;
             at = svg.find(line, at + 1)) {
            const std::size_t x = svg.rfind(" x=\"", at);
            xs.push_back(std::stod(svg.substr(x + 4)));
        }
        ASSERT_GT(xs.size(), 80u) << file;
        EXPECT_GE(*std::min_element(xs.begin(), xs.end()), 0.0) << file;
        EXPECT_LE(*std::max_element(xs.begin(), xs.end()), 990.0) << file;
    }
}

}  // namespace
}  // namespace vantrel::chart::testing
