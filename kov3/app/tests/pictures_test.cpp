// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures the program draws, read back: the month chart's curves are the
// geometry's offsets, and they break at the table's occultations and eclipses.
#include <algorithm>
#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

#include "kov3/app/month_pictures.hpp"
#include "kov3/app/picture_samples.hpp"
#include "kov3/model/month_events.hpp"
#include "kov3/states/geometry_second_source.hpp"
#include "kov3/test_support/headless_sweep.hpp"
#include "kov3/test_support/scratch_directory.hpp"
#include "kov3/test_support/test_files.hpp"
#include "svg_reading.hpp"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using chart::testing::descriptionFields;
using chart::testing::numberField;
using chart::testing::satelliteOfColour;
using chart::testing::svgPaths;
using testing::readFile;

// The macro must expand to a string literal, because the slash is joined to it as an adjacent
// literal. The program's setup and the sources the tests open themselves both take this directory,
// so a picture and the values it is checked against come from the same files.
const std::string termDirectory = KOV3_TERM_FILE_DIR "/";

// One month of one year: each range begins and ends at the same number. The expectations below
// name March 2027 again in their own calls, so a change of month here has to be made there too.
CommandLine chartLine(const std::string& file, const std::string& orientation = "direct") {
    CommandLine line;
    line.months = NumberRange{3, 3};
    line.years = NumberRange{2027, 2027};
    line.chart = file;
    line.orientation = orientation;
    return line;
}

// The term directory is replaced after the working directory's setup is made, so the term files do
// not depend on where the tests are started.
ProgramSetup defaultSetup() {
    ProgramSetup setup = workingDirectorySetup();
    setup.termDirectory = termDirectory;
    return setup;
}

struct ChartPoint {
    // Counted from 1, as in the table's events; subtract one before indexing a geometry's views.
    int satellite;
    long second;  // of the month
    double x;     // Jupiter radii, west positive
    bool seen;
};

// Every point of every satellite's curve, converted back with the chart's
// own description of its scale and orientation.
std::vector<std::vector<ChartPoint>> chartRuns(const std::string& svg) {
    const auto fields = descriptionFields(svg);
    const double x0 = numberField(fields, "x0");
    const double scale = numberField(fields, "scale");
    const double sign = numberField(fields, "right_sign");
    const double t0 = numberField(fields, "t0");
    const double hourScale = numberField(fields, "hour_scale");
    std::vector<std::vector<ChartPoint>> runs;
    for (const chart::testing::SvgPath& path : svgPaths(svg)) {
        const std::optional<int> satellite = satelliteOfColour(fields, path.styleOf("stroke"));
        // A path counts as a curve if its stroke has a satellite's colour and a width and it has
        // at least two points. The minimum of two also lets the callers take run.front() without a
        // check.
        if (!satellite || path.points.size() < 2 || path.styleOf("stroke-width").empty()) {
            continue;
        }
        // SVG takes a missing stroke-opacity as 1, so an absent value means a fully opaque stroke.
        const std::string opacity = path.styleOf("stroke-opacity");
        const bool seen = opacity.empty() || std::stod(opacity) >= 1.0;
        std::vector<ChartPoint> run;
        for (const chart::testing::SvgPoint& point : path.points) {
            const double hours = (point.y - t0) / hourScale;
            // Time runs along y and the offset along x. With t0 = 40 and hour_scale = 2, y = 100
            // is 30 hours, or second 108000. With x0 = 400, scale = 10 and right_sign = -1, x =
            // 450 is -5 radii, which is 5 radii east.
            run.push_back(
                {*satellite, std::lround(hours * 3600.0), (point.x - x0) / (sign * scale), seen});
        }
        // One path gives one run and runs are not joined again, so a curve that changes between
        // seen and hidden comes back in pieces. The tests of the breaks read the start of each
        // piece.
        runs.push_back(run);
    }
    return runs;
}

// GoogleTest makes a new fixture for each test, so file names may repeat between tests. Within one
// test the log keeps growing over successive calls of runPicture.
class PicturesTest : public ::testing::Test {
  protected:
    ScratchDirectory work;
    std::ostringstream log;
};

// The table's events of March 2027, each at its second.
std::vector<SecondEvent> tableEventsOfMarch2027() {
    ProgramSetup setup = defaultSetup();
    HeadlessConsole console;
    const std::unique_ptr<FlagSource> flags = setup.openFlagSource(console, termDirectory);
    std::vector<SweptEvent> swept;
    MonthSweep sweep;
    startSweep(sweep, *flags, 3, 2027);
    // Set before the run so that the sweep's events are collected in swept, which has to live
    // until the run has ended.
    sweep.eventLog = &swept;
    runSweepWithoutTable(sweep, *flags, console);
    GeometrySecondSource seconds(termDirectory);
    // The year comes first here, while startSweep above takes the month first; both are plain
    // integers, so the compiler would not notice a swap.
    return refineToSeconds(swept, 2027, 3, seconds);
}

// The expected offset is the same for each orientation, since chartRuns divides by the sign the
// picture itself declares. A picture whose declared sign disagreed with its drawing would fail
// here.
TEST_F(PicturesTest, TheMonthChartDrawsTheGeometrysOffsets) {
    if (!picturesBuiltIn()) {
        GTEST_SKIP() << "built without Cairo";
    }
    for (const std::string orientation : {"direct", "inverted", "mirrored"}) {
        const std::string file = (work.path() / ("month-" + orientation + ".svg")).string();
        ASSERT_EQ(runPicture(chartLine(file, orientation), defaultSetup(), log), 0) << log.str();
        GeometrySecondSource geometry(termDirectory);
        int compared = 0;
        for (const auto& run : chartRuns(readFile(file))) {
            for (const ChartPoint& point : run) {
                SweepViews views{};
                SweepFlags flags{};
                geometry.viewsAtSecond(2027, 3, point.second, views, flags);
                // 0.01 radius, about 700 km: far above the SVG's rounding.
                EXPECT_NEAR(point.x, views[point.satellite - 1].earth.x, 0.01)
                    << orientation << " satellite " << point.satellite << " second "
                    << point.second;
                ++compared;
            }
        }
        // If no curve were recognised the loops above would compare nothing and pass; this count
        // rules that out.
        EXPECT_GT(compared, 1000) << orientation;
    }
}

// Breaks and table events are matched in both directions and their numbers compared. Matching
// alone would accept two breaks beside one event; the equal counts do not.
TEST_F(PicturesTest, TheCurvesBreakAtTheTablesOccultationsAndEclipses) {
    if (!picturesBuiltIn()) {
        GTEST_SKIP() << "built without Cairo";
    }
    const std::string file = (work.path() / "month.svg").string();
    ASSERT_EQ(runPicture(chartLine(file), defaultSetup(), log), 0) << log.str();
    // The instants at which a run of another kind (seen or hidden) begins.
    // The SVG's coordinates carry time to about 20 s (0.01 px at 2 px per hour).
    std::vector<std::pair<int, long>> breaks;
    for (const auto& run : chartRuns(readFile(file))) {
        // A run that begins at second 0 begins with the month and marks no change of state.
        if (run.front().second > 0) {
            breaks.push_back({run.front().satellite, run.front().second});
        }
    }
    // The table's occultation and eclipse events of the month, to the second.
    std::vector<std::pair<int, long>> hiddenChanges;
    for (const SecondEvent& event : tableEventsOfMarch2027()) {
        // This relies on the order of EventKind: a kind placed after EclipseDisappear counts here
        // as one that breaks a curve.
        if (event.kind >= EventKind::EclipseDisappear) {
            hiddenChanges.push_back({event.satellite, event.second});
        }
    }
    const auto near = [](const std::vector<std::pair<int, long>>& instants, int satellite,
                         long second) {
        // At 2 px per hour, 0.01 px is 0.005 hours, or 18 s, so 30 s leaves room for the rounding
        // of the drawing.
        return std::any_of(instants.begin(), instants.end(), [&](const auto& other) {
            return other.first == satellite && std::abs(other.second - second) <= 30;
        });
    };
    EXPECT_FALSE(hiddenChanges.empty());
    EXPECT_EQ(breaks.size(), hiddenChanges.size());
    for (const auto& [satellite, second] : breaks) {
        EXPECT_TRUE(near(hiddenChanges, satellite, second))
            << "a break of satellite " << satellite << " at second " << second
            << " with no table event";
    }
    for (const auto& [satellite, second] : hiddenChanges) {
        EXPECT_TRUE(near(breaks, satellite, second))
            << "the table's event of satellite " << satellite << " at second " << second
            << " breaks no curve";
    }
}

TEST_F(PicturesTest, APngWrittenTwiceIsTheSameAndABadFileLeavesNothing) {
    if (!picturesBuiltIn()) {
        GTEST_SKIP() << "built without Cairo";
    }
    const fs::path first = work.path() / "a.png";
    const fs::path second = work.path() / "b.png";
    ASSERT_EQ(runPicture(chartLine(first.string()), defaultSetup(), log), 0) << log.str();
    ASSERT_EQ(runPicture(chartLine(second.string()), defaultSetup(), log), 0) << log.str();
    // Two empty or nearly empty files would also be equal, so the size is checked before the
    // bytes.
    EXPECT_GT(fs::file_size(first), 10000U);
    // Compared inside EXPECT_TRUE so that a failure does not print the binary contents of both
    // files.
    EXPECT_TRUE(readFile(first) == readFile(second));

    const fs::path missing = work.path() / "no" / "such" / "m.svg";
    EXPECT_EQ(runPicture(chartLine(missing.string()), defaultSetup(), log), 1);
    EXPECT_FALSE(fs::exists(missing));
    // The log still holds whatever the two earlier calls wrote, but those pictures were a.png and
    // b.png, so this name comes from the failed call.
    EXPECT_NE(log.str().find("m.svg"), std::string::npos) << log.str();
}

// Every sample the month chart takes between the two-hourly views, against
// the source's own views at its second: the same states under the centre's
// and the outer contacts (those the table's rules read), and positions within
// the interpolation's bound (2.1e-3 radii; the views' own rounding is 2e-6).
TEST_F(PicturesTest, InterpolatedSamplesKeepTheStatesOfTheSourcesViews) {
    // No check for Cairo here: the test compares samples and draws no picture.
    ProgramSetup setup = defaultSetup();
    // The interpolated and the exact samples each get a source object of their own.
    const std::unique_ptr<SecondFlagSource> seconds = setup.openSecondSource(termDirectory);
    const std::unique_ptr<SecondFlagSource> direct = setup.openSecondSource(termDirectory);
    const std::unique_ptr<JupiterAndSunSource> bodies = setup.openJupiterAndSun(termDirectory);
    // Every tenth minute, as the chart's grid, and the seconds the chart asks
    // at each event: its own and the one before, where a satellite lies at a
    // change of its states.
    std::vector<long> asked;
    // Both ends are included: 31 days are 2678400 s, which gives 4465 instants, the last being the
    // first instant of April.
    for (long second = 0; second <= 31L * 86400; second += 600) {
        asked.push_back(second);
    }
    for (const SecondEvent& event : tableEventsOfMarch2027()) {
        asked.push_back(event.second - 1);
        asked.push_back(event.second);
    }
    // Puts the events' seconds among the grid's in time order. An event that falls on a tenth
    // minute leaves a duplicate, which merely repeats a comparison.
    std::sort(asked.begin(), asked.end());
    for (const ContactChoice choice : {ContactChoice::Centre, ContactChoice::Outer}) {
        SCOPED_TRACE(std::string(contactChoiceName(choice)));
        // Left empty for the centre's contacts; another choice needs the month's contact scale as
        // well.
        std::optional<PictureContacts> contacts;
        if (choice != ContactChoice::Centre) {
            contacts =
                PictureContacts{choice, monthContactScaleOfModel(*seconds, *bodies, 2027, 3)};
        }
        ViewSamples pictureViews(*seconds, 2027, 3, contacts);
        InterpolatedSamples interpolated(pictureViews, 31);
        ViewSamples exact(*direct, 2027, 3, contacts, false);
        double largestMove = 0.0;
        int hiddenSamples = 0;
        for (const long second : asked) {
            const chart::InstantSample drawn = interpolated.sampleAtSecond(second);
            const chart::InstantSample expected = exact.sampleAtSecond(second);
            for (int k = 0; k < chart::chartSatelliteCount; ++k) {
                const chart::SatelliteSample& a = drawn.satellites[k];
                const chart::SatelliteSample& b = expected.satellites[k];
                // The states must agree exactly, and the first difference ends the test. Positions
                // may differ a little, so their largest difference along either axis is gathered
                // and checked once after the loop.
                ASSERT_EQ(std::tuple(a.occulted, a.eclipsed, a.shadowOnDisk),
                          std::tuple(b.occulted, b.eclipsed, b.shadowOnDisk))
                    << "satellite " << k + 1 << " second " << second;
                largestMove =
                    std::max({largestMove, std::fabs(a.x - b.x), std::fabs(a.y - b.y),
                              std::fabs(a.shadowX - b.shadowX), std::fabs(a.shadowY - b.shadowY)});
                hiddenSamples += a.occulted || a.eclipsed ? 1 : 0;
            }
        }
        EXPECT_LT(largestMove, 2.1e-3);
        // Makes sure the month's hidden stretches were sampled; agreement on satellites that are
        // all in plain view would prove little.
        EXPECT_GT(hiddenSamples, 100);
    }
}

// Under the outer contacts the chart's curves break at the outer contacts'
// occultations and eclipses, minutes before (or after) the centre's, and its
// title says which contacts it shows.
TEST_F(PicturesTest, UnderOuterContactsTheCurvesBreakAtTheOuterContacts) {
    if (!picturesBuiltIn()) {
        GTEST_SKIP() << "built without Cairo";
    }
    const std::string file = (work.path() / "outer.svg").string();
    CommandLine line = chartLine(file);
    line.contacts = ContactChoice::Outer;
    ASSERT_EQ(runPicture(line, defaultSetup(), log), 0) << log.str();
    const std::string svg = readFile(file);
    EXPECT_NE(svg.find("<title>Jupiter's satellites, Mar 2027, "), std::string::npos);
    // The title is checked at its two ends, leaving the text between them free to change.
    EXPECT_NE(svg.find(", outer contacts</title>"), std::string::npos);
    std::vector<std::pair<int, long>> breaks;
    for (const auto& run : chartRuns(svg)) {
        if (run.front().second > 0) {
            breaks.push_back({run.front().satellite, run.front().second});
        }
    }
    ProgramSetup setup = defaultSetup();
    const std::unique_ptr<SecondFlagSource> seconds = setup.openSecondSource(termDirectory);
    const std::unique_ptr<JupiterAndSunSource> bodies = setup.openJupiterAndSun(termDirectory);
    // Both choices go through the same search, so the two lists differ by the contacts alone.
    const auto hiddenChanges = [&](ContactChoice choice) {
        std::vector<std::pair<int, long>> changes;
        for (const SecondEvent& event : monthContactEvents(*seconds, *bodies, 2027, 3, choice)) {
            if (event.kind >= EventKind::EclipseDisappear) {
                changes.push_back({event.satellite, event.second});
            }
        }
        return changes;
    };
    const auto outer = hiddenChanges(ContactChoice::Outer);
    const auto centre = hiddenChanges(ContactChoice::Centre);
    // The SVG carries time to about 20 s; the contacts lie a minute or more
    // from the centre's.
    const auto near = [](const std::vector<std::pair<int, long>>& instants, int satellite,
                         long second) {
        return std::any_of(instants.begin(), instants.end(), [&](const auto& other) {
            return other.first == satellite && std::abs(other.second - second) <= 30;
        });
    };
    ASSERT_FALSE(outer.empty());
    EXPECT_EQ(breaks.size(), outer.size());
    // Counts the outer events with no centre event of the same satellite within 30 s. All of them
    // must be so, or a curve broken at the centre's instant could pass for one broken at the outer
    // contact.
    std::size_t apartFromCentre = 0;
    for (const auto& [satellite, second] : outer) {
        EXPECT_TRUE(near(breaks, satellite, second))
            << "the outer event of satellite " << satellite << " at second " << second
            << " breaks no curve";
        apartFromCentre += near(centre, satellite, second) ? 0 : 1;
    }
    EXPECT_EQ(apartFromCentre, outer.size());
}

// The view at an instant between an occultation's outer contact and the
// centre's shows the satellite hidden (outlined and dashed) under outer
// contacts, and seen (filled) under the centre's.
TEST_F(PicturesTest, TheViewTakesTheStatesAtItsContacts) {
    if (!picturesBuiltIn()) {
        GTEST_SKIP() << "built without Cairo";
    }
    ProgramSetup setup = defaultSetup();
    const std::unique_ptr<SecondFlagSource> seconds = setup.openSecondSource(termDirectory);
    const std::unique_ptr<JupiterAndSunSource> bodies = setup.openJupiterAndSun(termDirectory);
    const std::vector<SecondEvent> outer =
        monthContactEvents(*seconds, *bodies, 2027, 3, ContactChoice::Outer);
    const auto disappearance = std::find_if(outer.begin(), outer.end(), [](const SecondEvent& e) {
        return e.kind == EventKind::OccultationDisappear;
    });
    // Guards the dereference below in case the month has no such event.
    ASSERT_NE(disappearance, outer.end());
    // Past the outer contact by 20 s, yet before the centre's, which follows a minute or more
    // later; the two choices therefore disagree about this instant.
    const long second = disappearance->second + 20;
    const int satellite = disappearance->satellite;
    // Paths of the satellite's colour: filled (seen) and dashed (hidden).
    const auto drawn = [&](ContactChoice choice) {
        const std::string file =
            (work.path() / ("view-" + std::string(contactChoiceName(choice)) + ".svg")).string();
        CommandLine line = chartLine(file);
        // chartLine filled in a month and a year; they are cleared because this picture is asked
        // for by its instant.
        line.months.reset();
        line.years.reset();
        // Days count from 1, hence the added one. Second 200000 gives day 3, hour 55 % 24 = 7,
        // minute 3333 % 60 = 33 and second 20.
        line.viewAt = ViewInstant{2027,
                                  3,
                                  static_cast<int>(second / 86400 + 1),
                                  static_cast<int>(second / 3600 % 24),
                                  static_cast<int>(second / 60 % 60),
                                  static_cast<int>(second % 60)};
        line.contacts = choice;
        // An ASSERT would not compile here, since it returns without a value and this lambda
        // returns a pair.
        EXPECT_EQ(runPicture(line, setup, log), 0) << log.str();
        const std::string svg = readFile(file);
        const auto fields = descriptionFields(svg);
        std::pair<int, int> filledAndDashed{0, 0};
        for (const chart::testing::SvgPath& path : svgPaths(svg)) {
            // A colour that belongs to no satellite gives an empty optional, which compares
            // unequal to any number, so such paths are not counted.
            if (satelliteOfColour(fields, path.styleOf("fill")) == satellite) {
                ++filledAndDashed.first;
            }
            if (satelliteOfColour(fields, path.styleOf("stroke")) == satellite &&
                !path.styleOf("stroke-dasharray").empty()) {
                ++filledAndDashed.second;
            }
        }
        EXPECT_EQ(svg.find("outer contacts") != std::string::npos, choice == ContactChoice::Outer);
        return filledAndDashed;
    };
    const auto centre = drawn(ContactChoice::Centre);
    const auto outerView = drawn(ContactChoice::Outer);
    // The zeros matter as much as the positive counts: the satellite must be drawn in one manner
    // and not in both.
    EXPECT_GT(centre.first, 0);
    EXPECT_EQ(centre.second, 0);
    EXPECT_EQ(outerView.first, 0);
    EXPECT_GT(outerView.second, 0);
}

}  // namespace
}  // namespace vantrel
