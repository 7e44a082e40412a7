// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG writer against Cairo's own PNG reader: every pixel of a drawn page
// read back as drawn, on page widths whose rows Cairo pads and on a single
// pixel; a surface of another format refused.
#include <cairo.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixed_deflate.hpp"
#include "png_file.hpp"

namespace vantrel::chart::testing {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// A page with antialiased edges and colours in every channel: red rising to
// the right, green down the page, and a blue disk; or, flat, the disk on a
// white page, whose rows repeat the pixel before and the row above as a
// chart's do.
Surface drawnPage(int width, int height, bool flat = false) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height),
                    cairo_surface_destroy);
    cairo_t* c = cairo_create(surface.get());
    cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, width, 0);
    cairo_pattern_add_color_stop_rgb(across, 0, 0, 0.2, 0.9);
    cairo_pattern_add_color_stop_rgb(across, 1, 1, 0.7, 0.1);
    if (flat) {
        cairo_set_source_rgb(c, 1.0, 1.0, 1.0);
    } else {
        cairo_set_source(c, across);
    }
    cairo_paint(c);
    cairo_pattern_destroy(across);
    cairo_arc(c, width / 2.0, height / 2.0, width / 3.0, 0, 6.3);
    cairo_set_source_rgb(c, 0.1, 0.3, 1.0);
    cairo_fill(c);
    cairo_destroy(c);
    cairo_surface_flush(surface.get());
    return surface;
}

struct ReadPosition {
    const std::string* bytes;
    std::size_t at;
};

cairo_status_t readFromString(void* closure, unsigned char* data, unsigned int length) {
    auto* position = static_cast<ReadPosition*>(closure);
    if (position->bytes->size() - position->at < length) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::memcpy(data, position->bytes->data() + position->at, length);
    position->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// The pixels of two surfaces of one size that differ in R, G or B.
long differingPixels(cairo_surface_t* a, cairo_surface_t* b) {
    const int width = cairo_image_surface_get_width(a);
    const int height = cairo_image_surface_get_height(a);
    long differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = 0;
            std::uint32_t q = 0;
            std::memcpy(
                &p, cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a) + 4 * x,
                4);
            std::memcpy(
                &q, cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b) + 4 * x,
                4);
            differing += (p & 0xffffffu) != (q & 0xffffffu);
        }
    }
    return differing;
}

TEST(PngFile, CairosReaderGetsBackEveryPixelDrawn) {
    struct Case {
        int width;
        int height;
        bool flat;
    };
    // 1 x 1; 3 and 257 wide: rows of 9 and 771 bytes, padded to Cairo's stride;
    // flat pages with runs longer than a match can be, one as wide as a chart
    // and one whose rows (33 001 bytes) lie beyond deflate's window.
    for (const Case size : {Case{1, 1, false}, Case{3, 2, false}, Case{257, 130, false},
                            Case{1000, 90, true}, Case{11000, 4, true}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        const Surface drawn = drawnPage(size.width, size.height, size.flat);
        const std::string bytes = pngBytes(drawn.get());
        ReadPosition position{&bytes, 0};
        const Surface read(cairo_image_surface_create_from_png_stream(readFromString, &position),
                           cairo_surface_destroy);
        ASSERT_EQ(cairo_surface_status(read.get()), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(position.at, bytes.size()) << "bytes after the PNG's end";
        ASSERT_EQ(cairo_image_surface_get_width(read.get()), size.width);
        ASSERT_EQ(cairo_image_surface_get_height(read.get()), size.height);
        EXPECT_EQ(differingPixels(drawn.get(), read.get()), 0);
    }
}

// The check of the PNG's stream against zlib's own: around the 16-byte
// blocks and the runs between reductions (5552 bytes), on bytes that make
// the largest sums (all 255) and on varied ones, from the start and going on
// from a check already made.
TEST(PngFile, TheAdlerCheckIsZlibs) {
    std::vector<unsigned char> varied(40000);
    for (std::size_t i = 0; i < varied.size(); ++i) {
        varied[i] = static_cast<unsigned char>((i * 2654435761u) >> 13);
    }
    std::vector<unsigned char> full(40000, 255);
    for (const std::vector<unsigned char>* bytes : {&varied, &full}) {
        for (const std::size_t size :
             {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{17},
              std::size_t{5536}, std::size_t{5552}, std::size_t{5553}, std::size_t{40000}}) {
            const auto expected = static_cast<std::uint32_t>(
                adler32(adler32(0L, Z_NULL, 0), bytes->data(), static_cast<uInt>(size)));
            EXPECT_EQ(adlerChecksum(1, bytes->data(), size), expected) << size << " bytes";
            const std::size_t half = size / 2;
            EXPECT_EQ(adlerChecksum(adlerChecksum(1, bytes->data(), half), bytes->data() + half,
                                    size - half),
                      expected)
                << size << " bytes in two";
        }
    }
}

TEST(PngFile, RefusesASurfaceWithAlpha) {
    const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4),
                          cairo_surface_destroy);
    EXPECT_THROW(pngBytes(surface.get()), std::invalid_argument);
}

}  // namespace
}  // namespace vantrel::chart::testing
