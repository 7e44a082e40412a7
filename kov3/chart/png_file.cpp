// SPDX-License-Identifier: GPL-3.0-or-later
#include "png_file.hpp"

#include <zlib.h>

#include "fixed_deflate.hpp"

// Where the rows may be shuffled with SSSE3, chosen at run time.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define VANTREL_SHUFFLED_ROWS 1
#include <tmmintrin.h>
#endif

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace vantrel::chart {
namespace {

constexpr std::string_view pngSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr unsigned char truecolour = 2;  // IHDR colour type: R, G, B
constexpr unsigned char bitDepth = 8;
constexpr unsigned char unfiltered = 0;  // a row's filter type byte

void appendBigEndian(std::string& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes += static_cast<char>((value >> shift) & 0xFFu);
    }
}

// A chunk: its length, type, data and the CRC of type and data.
void appendChunk(std::string& bytes, std::string_view type, std::string_view data) {
    appendBigEndian(bytes, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = bytes.size();
    bytes.append(type);
    bytes.append(data);
    const auto* covered = reinterpret_cast<const Bytef*>(bytes.data() + typeAt);
    appendBigEndian(bytes, static_cast<std::uint32_t>(
                               crc32(0L, covered, static_cast<uInt>(type.size() + data.size()))));
}

std::string headerData(int width, int height) {
    std::string data;
    appendBigEndian(data, static_cast<std::uint32_t>(width));
    appendBigEndian(data, static_cast<std::uint32_t>(height));
    data += static_cast<char>(bitDepth);
    data += static_cast<char>(truecolour);
    data += std::string(3, '\0');  // deflate, adaptive filtering, no interlace
    return data;
}

// Bytes a row's buffer holds beyond its data, for the whole 16-byte stores
// of rawRow.
constexpr std::size_t rowSlack = 16;

// R, G, B for each of the pixels [from, width) of Cairo's native-endian
// 0x00RRGGBB words, at out.
void rawPixels(const unsigned char* pixels, int from, int width, unsigned char* out) {
    for (int x = from; x < width; ++x) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, pixels + 4 * std::ptrdiff_t{x}, sizeof pixel);
        *out++ = static_cast<unsigned char>(pixel >> 16);
        *out++ = static_cast<unsigned char>(pixel >> 8);
        *out++ = static_cast<unsigned char>(pixel);
    }
}

#ifdef VANTREL_SHUFFLED_ROWS
// Four pixels at a time on a little-endian x86 with SSSE3: each 16 bytes
// B, G, R, X of four pixels shuffled into R, G, B of each, stored whole and
// the next four written over the last four bytes; the rest pixel by pixel.
__attribute__((target("ssse3"))) void rawRowShuffled(const unsigned char* pixels, int width,
                                                     unsigned char* out) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 4 * x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(four, order));
        out += 12;
    }
    rawPixels(pixels, x, width, out);
}

bool hasShuffles() {
    static const bool has = __builtin_cpu_supports("ssse3") != 0;
    return has;
}
#endif

// One row as the PNG's raw image data: the filter byte, then R, G, B for
// each pixel. row holds rowSlack bytes more than the data.
void rawRow(const unsigned char* pixels, int width, std::vector<unsigned char>& row) {
    row[0] = unfiltered;
#ifdef VANTREL_SHUFFLED_ROWS
    if (hasShuffles()) {
        rawRowShuffled(pixels, width, row.data() + 1);
        return;
    }
#endif
    rawPixels(pixels, 0, width, row.data() + 1);
}

// The surface's rows as one zlib stream, a row at a time.
std::string deflatedRows(cairo_surface_t* surface, int width, int height) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const std::size_t rowBytes = 1 + 3 * static_cast<std::size_t>(width);
    std::vector<unsigned char> row(rowBytes + rowSlack);
    FixedDeflate stream(rowBytes, 3);
    for (int y = 0; y < height; ++y) {
        rawRow(data + std::ptrdiff_t{stride} * y, width, row);
        stream.addRow(row.data());
    }
    return stream.finish();
}

}  // namespace

std::string pngBytes(cairo_surface_t* surface) {
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24) {
        throw std::invalid_argument("a PNG is written from an RGB24 image surface only");
    }
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    std::string bytes(pngSignature);
    appendChunk(bytes, "IHDR", headerData(width, height));
    appendChunk(bytes, "IDAT", deflatedRows(surface, width, height));
    appendChunk(bytes, "IEND", {});
    return bytes;
}

}  // namespace vantrel::chart
