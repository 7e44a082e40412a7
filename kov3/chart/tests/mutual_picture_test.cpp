// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of a mutual event read back: the covering disk at the maximum where the
// track puts it, the light curve through every step, and bad data refused before any file
// is written.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "chart_test_files.hpp"
#include "kov3/chart/mutual_picture.hpp"
#include "svg_reading.hpp"
#include "synthetic_mutual.hpp"

namespace vantrel::chart::testing {
namespace {

constexpr double pageTolerance = 0.01;  // page units (points of the SVG)

const char* satelliteHex[] = {"#d95f02", "#1b9e77", "#7570b3", "#e7298a"};

// For an eclipse and an occultation: the filled covering disk is centred on the step at
// the maximum and as wide as the cover, by the description's mapping; the light curve has
// one point per step at the place the description's axes give it.
TEST(MutualPicture, DiskAndLightCurveStandWhereTheDescriptionSays) {
    TemporaryDirectory directory;
    for (bool eclipse : {true, false}) {
        SCOPED_TRACE(eclipse ? "eclipse" : "occultation");
        const MutualPictureData event = syntheticMutualEvent(eclipse);
        const auto file = directory.path() / "event.svg";
        writeMutualEventPicture(event, file);
        const std::string svg = readFile(file);
        const auto fields = descriptionFields(svg);
        EXPECT_EQ(fields.at("picture"), "mutual");
        EXPECT_EQ(fields.at("event"), event.code);
        const double x0 = numberField(fields, "track.x0");
        const double y0 = numberField(fields, "track.y0");
        const double scale = numberField(fields, "track.scale");
        const double left = numberField(fields, "curve.left");
        const double right = numberField(fields, "curve.right");
        const double top = numberField(fields, "curve.top");
        const double bottom = numberField(fields, "curve.bottom");
        const double first = numberField(fields, "minutes.first");
        const double last = numberField(fields, "minutes.last");
        EXPECT_EQ(first, event.steps.front().minutes);
        EXPECT_EQ(last, event.steps.back().minutes);

        const MutualPictureStep& deepest = event.steps[40];  // minutes 0, labelled
        const std::string coverHex = eclipse ? "#000000" : satelliteHex[event.occulting - 1];
        int disks = 0;
        int curves = 0;
        for (const SvgPath& path : svgPaths(svg)) {
            if (path.hasCurves && path.styleOf("fill") != "none" &&
                sameColour(path.styleOf("fill"), coverHex) && path.points.size() > 4) {
                double width = 0;
                for (const SvgPoint& p : path.points)
                    width = std::max(width, 2.0 * std::abs(p.x - boxCentre(path).x));
                const SvgPoint centre = boxCentre(path);
                if (std::abs(width - 2.0 * scale * deepest.coverArcsec) > 0.1)
                    continue;  // a dot or another disk
                ++disks;
                EXPECT_NEAR(centre.x, x0 + scale * deepest.x, 0.05);
                EXPECT_NEAR(centre.y, y0 - scale * deepest.y, 0.05);
            }
            if (!path.hasCurves && path.styleOf("fill") == "none" &&
                sameColour(path.styleOf("stroke"), satelliteHex[event.target - 1])) {
                ++curves;
                ASSERT_EQ(path.points.size(), event.steps.size());
                for (std::size_t k = 0; k < event.steps.size(); ++k) {
                    const MutualPictureStep& s = event.steps[k];
                    EXPECT_NEAR(path.points[k].x,
                                left + (s.minutes - first) / (last - first) * (right - left),
                                pageTolerance);
                    EXPECT_NEAR(path.points[k].y, bottom - s.light * (bottom - top), pageTolerance);
                }
            }
        }
        EXPECT_EQ(disks, 1);
        EXPECT_EQ(curves, 1);
    }
}

// The PNG is the page's size and shows the covered satellite in its colour.
TEST(MutualPicture, PngShowsTheCoveredSatellite) {
    TemporaryDirectory directory;
    const auto file = directory.path() / "event.PNG";
    writeMutualEventPicture(syntheticMutualEvent(true), file);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
    ASSERT_EQ(cairo_surface_status(surface.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(surface.get()), 1000);
    EXPECT_EQ(cairo_image_surface_get_height(surface.get()), 900);
    const int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    long io = 0;
    for (int row = 0; row < 900; ++row) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + row * stride);
        for (int column = 0; column < 1000; ++column)
            io += (pixels[column] & 0xffffff) == 0xd95f02;
    }
    EXPECT_GT(io, 1000) << "satellite I's disk in its colour";
}

// Bad data and an unknown extension are refused with std::invalid_argument, and no file is
// left behind.
TEST(MutualPicture, BadDataIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        void (*spoil)(MutualPictureData&);
        const char* name;
    };
    const Case cases[] = {
        {"unknown extension", [](MutualPictureData&) {}, "event.jpg"},
        {"one step", [](MutualPictureData& e) { e.steps.resize(1); }, "event.svg"},
        {"time going back", [](MutualPictureData& e) { e.steps[5].minutes = -20; }, "event.svg"},
        {"light above 1", [](MutualPictureData& e) { e.steps[3].light = 1.01; }, "event.png"},
        {"same satellite", [](MutualPictureData& e) { e.occulting = 1; }, "event.svg"},
        {"penumbra inside the umbra", [](MutualPictureData& e) { e.steps[0].penumbraArcsec = 0.5; },
         "event.svg"},
        {"no radius", [](MutualPictureData& e) { e.targetArcsec = 0; }, "event.svg"},
        {"place not a number", [](MutualPictureData& e) { e.steps[2].x = NAN; }, "event.svg"},
    };
    TemporaryDirectory directory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MutualPictureData event = syntheticMutualEvent(true);
        c.spoil(event);
        EXPECT_THROW(writeMutualEventPicture(event, directory.path() / c.name),
                     std::invalid_argument);
    }
    EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

}  // namespace
}  // namespace vantrel::chart::testing
