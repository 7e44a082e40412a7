// SPDX-License-Identifier: GPL-3.0-or-later
// A rendered page as the bytes of a PNG file, deflated for speed: the pixels
// Cairo's own writer gives, at a small part of its cost.
#pragma once

#include <cairo.h>

#include <string>

namespace vantrel::chart {

// Given a flushed image surface of Cairo's RGB24 format. Returned: a PNG of
// the surface (8-bit RGB, no interlace, every row unfiltered, the pixel data
// deflated by FixedDeflate), the same pixels as
// cairo_surface_write_to_png_stream writes for it.
// Notes: Cairo's writer tries every row filter and deflates at zlib's default
// level, which costs about as much as drawing and computing the month chart
// together, and zlib's fastest level still costs as much as the drawing; a
// chart's rows repeat the pixel before or the row above, which FixedDeflate
// matches at a few instructions a byte.
// Throws std::invalid_argument for another format.
// Reference: PNG (Portable Network Graphics) Specification, Second Edition,
// W3C Recommendation (2003), sections 5 and 11.2.
std::string pngBytes(cairo_surface_t* surface);

}  // namespace vantrel::chart
