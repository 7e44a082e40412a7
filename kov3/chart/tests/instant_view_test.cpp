// SPDX-License-Identifier: GPL-3.0-or-later
// The view at one instant read back from its SVG: satellites and shadows at
// their positions in either panel, hidden satellites outlined, the disk
// flattened, in each orientation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "chart_test_files.hpp"
#include "kov3/chart/chart_pictures.hpp"
#include "svg_reading.hpp"
#include "synthetic_month.hpp"

namespace vantrel::chart::testing {
namespace {

constexpr double positionTolerance = 0.01;   // Jupiter equatorial radii
constexpr double panelBoundary = 350.0;      // page y between the two panels
constexpr const char* diskFill = "#eed9b0";  // Jupiter's disk

// A small fixture with each way of drawing a satellite: Io in front of the
// disk with its shadow on it, Europa behind the disk, Ganymede eclipsed beside
// it, Callisto far out (in the system panel only). y stretched.
InstantSample fixtureInstant() {
    const double s = syntheticStretch;
    InstantSample instant;
    instant.hours = 229.8;
    instant.satellites[0] = {-0.5, 0.2 * s, true, false, false, -0.2, 0.15 * s, true};
    instant.satellites[1] = {0.6, -0.1 * s, false, true, false, 0.9, -0.1 * s, false};
    instant.satellites[2] = {2.0, 0.3 * s, false, false, true, 0.4, 0.2 * s, false};
    instant.satellites[3] = {-20.5, -1.2 * s, true, false, false, -20.0, -1.2 * s, false};
    return instant;
}

struct Mark {
    const char* panel;
    int satellite;  // 0 for a shadow
    bool filled;
    double x;  // Jupiter radii, west positive
    double y;  // Jupiter radii, north positive, true (not stretched)
};

TEST(InstantViewSvg, MarksReadBackAtTheirPositionsInEachOrientation) {
    struct Case {
        Orientation orientation;
        const char* rightSign;
        const char* upSign;
        const char* east;
        const char* north;
    };
    const Case cases[] = {{Orientation::direct, "+1", "+1", "left", "up"},
                          {Orientation::inverted, "-1", "-1", "right", "down"},
                          {Orientation::mirrored, "-1", "+1", "right", "up"}};
    const InstantSample instant = fixtureInstant();
    TemporaryDirectory directory;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(orientationName(c.orientation)));
        std::filesystem::path file = directory.path() / "view.svg";
        writeInstantView(instant, syntheticStretch, "Day 10, 13:48 UT", c.orientation, file);
        std::string svg = readFile(file);
        EXPECT_NE(svg.find("<title>Day 10, 13:48 UT</title>"), std::string::npos);
        std::map<std::string, std::string> fields = descriptionFields(svg);
        EXPECT_EQ(fields["picture"], "view");
        EXPECT_EQ(fields["right_sign"], c.rightSign);
        EXPECT_EQ(fields["up_sign"], c.upSign);
        EXPECT_EQ(fields["east"], c.east);
        EXPECT_EQ(fields["north"], c.north);
        double rightSign = numberField(fields, "right_sign");
        double upSign = numberField(fields, "up_sign");
        EXPECT_NEAR(numberField(fields, "stretch"), syntheticStretch, 1e-6);

        std::vector<Mark> marks;
        for (const SvgPath& path : svgPaths(svg)) {
            if (!path.hasCurves) {
                continue;
            }
            bool filled = path.styleOf("fill") != "none";
            std::optional<int> satellite =
                satelliteOfColour(fields, path.styleOf(filled ? "fill" : "stroke"));
            bool shadow = filled && sameColour(path.styleOf("fill"), "#000000");
            if (!satellite && !shadow) {
                continue;
            }
            SvgPoint centre = boxCentre(path);
            const char* panel = centre.y < panelBoundary ? "system" : "disk";
            std::string p = panel;
            double x0 = numberField(fields, p + ".x0");
            double y0 = numberField(fields, p + ".y0");
            double scale = numberField(fields, p + ".scale");
            marks.push_back({panel, shadow ? 0 : *satellite, filled,
                             (centre.x - x0) / (rightSign * scale),
                             (y0 - centre.y) / (upSign * scale)});
        }

        std::vector<Mark> expected;
        for (const char* panel : {"system", "disk"}) {
            for (int k = 0; k < chartSatelliteCount; ++k) {
                const SatelliteSample& satellite = instant.satellites[k];
                if (std::string(panel) == "disk" && std::abs(satellite.x) > 5.0) {
                    continue;
                }
                expected.push_back({panel, k + 1, !satellite.occulted && !satellite.eclipsed,
                                    satellite.x, satellite.y / syntheticStretch});
            }
            expected.push_back({panel, 0, true, instant.satellites[0].shadowX,
                                instant.satellites[0].shadowY / syntheticStretch});
        }
        ASSERT_EQ(marks.size(), expected.size());
        for (const Mark& want : expected) {
            bool found = false;
            for (const Mark& mark : marks) {
                if (std::string(mark.panel) == want.panel && mark.satellite == want.satellite) {
                    found = true;
                    EXPECT_EQ(mark.filled, want.filled) << want.panel << " " << want.satellite;
                    EXPECT_NEAR(mark.x, want.x, positionTolerance)
                        << want.panel << " " << want.satellite;
                    EXPECT_NEAR(mark.y, want.y, positionTolerance)
                        << want.panel << " " << want.satellite;
                }
            }
            EXPECT_TRUE(found) << want.panel << " " << want.satellite;
        }
    }
}

// The Great Red Spot, given, is one filled oval on the close-up disk at its
// place; on the far side it is not drawn.
TEST(InstantViewSvg, TheGreatRedSpotIsDrawnWhereItFacesTheEarth) {
    constexpr const char* spotFill = "#b24d38";
    TemporaryDirectory directory;
    std::filesystem::path file = directory.path() / "view.svg";
    InstantSample instant = fixtureInstant();
    for (const bool facing : {true, false}) {
        FaceSample face{304.7, 85.4, 1.6, std::nullopt, "Great Red Spot at System II 85.5 deg"};
        if (facing) {
            face.spot = FaceSample::Spot{0.3, -0.4 * syntheticStretch};
        }
        instant.face = face;
        writeInstantView(instant, syntheticStretch, "t", Orientation::direct, file);
        const std::string svg = readFile(file);
        std::map<std::string, std::string> fields = descriptionFields(svg);
        std::vector<SvgPoint> spots;
        for (const SvgPath& path : svgPaths(svg)) {
            if (path.hasCurves && sameColour(path.styleOf("fill"), spotFill)) {
                spots.push_back(boxCentre(path));
            }
        }
        ASSERT_EQ(spots.size(), facing ? 1U : 0U);
        if (facing) {
            EXPECT_NEAR(spots[0].x, numberField(fields, "disk.x0") + 0.3 * 80.0, 0.5);
            EXPECT_NEAR(spots[0].y, numberField(fields, "disk.y0") + 0.4 * 80.0, 0.5);
        }
    }
}

// The sky view turns the direct one counterclockwise by the position angle of
// Jupiter's north, so that celestial north is up; the description says by how
// much, and every view given the angle states it.
TEST(InstantViewSvg, SkyViewIsTurnedByThePositionAngle) {
    const InstantSample instant = fixtureInstant();
    TemporaryDirectory directory;
    const std::filesystem::path file = directory.path() / "view.svg";
    EXPECT_THROW(writeInstantView(instant, syntheticStretch, "t", Orientation::sky, file),
                 std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(file));

    writeInstantView(instant, syntheticStretch, "t", Orientation::direct, file, 339.25);
    std::map<std::string, std::string> fields = descriptionFields(readFile(file));
    EXPECT_EQ(fields["north_pa"], "339.25");
    EXPECT_EQ(fields["turn"], "0");

    const double angle = 30.0;
    writeInstantView(instant, syntheticStretch, "t", Orientation::sky, file, angle);
    const std::string svg = readFile(file);
    fields = descriptionFields(svg);
    EXPECT_EQ(fields["orientation"], "sky");
    EXPECT_EQ(fields["turn"], "30");
    const double turn = angle * std::numbers::pi / 180.0;
    int found = 0;
    for (const SvgPath& path : svgPaths(svg)) {
        const std::optional<int> satellite = satelliteOfColour(fields, path.styleOf("fill"));
        const SvgPoint centre = boxCentre(path);
        if (!path.hasCurves || !satellite || centre.y > panelBoundary) {
            continue;
        }
        // Back from the page to Jupiter's frame: undo the turn.
        const double scale = numberField(fields, "system.scale");
        const double right = (centre.x - numberField(fields, "system.x0")) / scale;
        const double up = (numberField(fields, "system.y0") - centre.y) / scale;
        const SatelliteSample& want = instant.satellites[static_cast<std::size_t>(*satellite - 1)];
        EXPECT_NEAR(right * std::cos(turn) + up * std::sin(turn), want.x, positionTolerance)
            << *satellite;
        EXPECT_NEAR(-right * std::sin(turn) + up * std::cos(turn), want.y / syntheticStretch,
                    positionTolerance)
            << *satellite;
        ++found;
    }
    EXPECT_EQ(found, 2);  // Io and Callisto, the two seen
}

// The disk's outline is as wide as two equatorial radii and as high as two
// polar radii (the equatorial one over the stretch factor).
TEST(InstantViewSvg, DiskIsDrawnWithItsFlattening) {
    TemporaryDirectory directory;
    std::filesystem::path file = directory.path() / "view.svg";
    writeInstantView(fixtureInstant(), syntheticStretch, "t", Orientation::direct, file);
    std::string svg = readFile(file);
    std::map<std::string, std::string> fields = descriptionFields(svg);
    int disks = 0;
    for (const SvgPath& path : svgPaths(svg)) {
        if (!path.hasCurves || !sameColour(path.styleOf("fill"), diskFill)) {
            continue;
        }
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        for (const SvgPoint& point : path.points) {
            left = std::min(left, point.x);
            right = std::max(right, point.x);
            top = std::min(top, point.y);
            bottom = std::max(bottom, point.y);
        }
        std::string panel = (top + bottom) / 2.0 < panelBoundary ? "system" : "disk";
        double scale = numberField(fields, panel + ".scale");
        EXPECT_NEAR((right - left) / (2.0 * scale), 1.0, positionTolerance) << panel;
        EXPECT_NEAR((bottom - top) / (2.0 * scale), 1.0 / syntheticStretch, positionTolerance)
            << panel;
        ++disks;
    }
    EXPECT_EQ(disks, 2);
}

TEST(InstantViewSvg, StretchThatIsNoFlatteningIsRefused) {
    TemporaryDirectory directory;
    for (double stretch : {0.0, 0.9, 2.5, std::nan("")}) {
        EXPECT_THROW(writeInstantView(fixtureInstant(), stretch, "t", Orientation::direct,
                                      directory.path() / "view.svg"),
                     std::invalid_argument)
            << stretch;
    }
    EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

}  // namespace
}  // namespace vantrel::chart::testing
