// SPDX-License-Identifier: GPL-3.0-or-later
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "chart_drawing.hpp"
#include "page_fonts.hpp"

namespace vantrel::chart::testing {
namespace {

constexpr int pageWidth = 240;
constexpr int pageHeight = 40;

// The pixels of a line of text drawn on a white page, its faces the
// installed files' or Cairo's "sans-serif", and the advance measured.
struct DrawnText {
    std::vector<unsigned char> pixels;
    double advance = 0.0;
};

DrawnText drawnText(bool installedFaces, const std::string& text, double size, bool bold) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, pageWidth, pageHeight);
    cairo_t* context = cairo_create(surface);
    if (installedFaces) {
        useInstalledSansFaces(context);
    }
    cairo_set_source_rgb(context, 1.0, 1.0, 1.0);
    cairo_paint(context);
    cairo_set_source_rgb(context, 0.1, 0.2, 0.3);
    DrawnText drawn;
    drawn.advance = measureText(context, text, size, bold).advance;
    drawText(context, 3.5, 28.25, text, size, Anchor::left, bold);
    cairo_destroy(context);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const auto bytes =
        static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) * pageHeight;
    drawn.pixels.assign(data, data + bytes);
    cairo_surface_destroy(surface);
    return drawn;
}

// Where DejaVu Sans is installed, the page's text in its files' faces has
// the pixels and the advances of Cairo's "sans-serif" (fontconfig's match of
// it on Debian), at the sizes and weights the pictures use, in fractional
// positions as well as whole ones.
TEST(PageFonts, TheInstalledFacesDrawTheSansSerifsPixels) {
    {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
        cairo_t* context = cairo_create(surface);
        useInstalledSansFaces(context);
        const bool installed = installedSansFace(context, false) != nullptr;
        cairo_destroy(context);
        cairo_surface_destroy(surface);
        if (!installed) {
            GTEST_SKIP() << "DejaVu Sans is not installed (Debian: fonts-dejavu-core)";
        }
    }
    const std::vector<std::tuple<std::string, double, bool>> cases = {
        {"Mar 2024, theory: TrI ShII", 9.0, false},
        {"Jupiter radii 12:00 UT", 7.5, false},
        {"31 EcD.III OcR.IV", 11.0, true},
        {"Europe/Paris, 48.853 N", 13.7, true},
    };
    for (const auto& [text, size, bold] : cases) {
        SCOPED_TRACE(text);
        const DrawnText installed = drawnText(true, text, size, bold);
        const DrawnText toy = drawnText(false, text, size, bold);
        EXPECT_EQ(installed.advance, toy.advance);
        EXPECT_TRUE(installed.pixels == toy.pixels);
        // Some of the page was drawn on.
        EXPECT_NE(std::vector<unsigned char>(installed.pixels.size(), 0xff), installed.pixels);
    }
}

}  // namespace
}  // namespace vantrel::chart::testing
