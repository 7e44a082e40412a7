// SPDX-License-Identifier: GPL-3.0-or-later
// A rendered page as the bytes of a PNG file, written with zlib's fastest
// deflate: the pixels Cairo's own writer gives, at a small part of its cost.
#pragma once

#include <cairo.h>

#include <string>

namespace vantrel::chart {

// Given a flushed image surface of Cairo's RGB24 format. Returned: a PNG of
// the surface (8-bit RGB, no interlace, every row unfiltered, the pixel data
// deflated at zlib's best speed), the same pixels as
// cairo_surface_write_to_png_stream writes for it.
// Notes: Cairo's writer tries every row filter and deflates at zlib's default
// level, which costs about as much as drawing and computing the month chart
// together; an unfiltered row of a chart's flat colours deflates well.
// Throws std::invalid_argument for another format, std::runtime_error when
// zlib fails.
// Reference: PNG (Portable Network Graphics) Specification, Second Edition,
// W3C Recommendation (2003), sections 5 and 11.2.
std::string pngBytes(cairo_surface_t* surface);

}  // namespace vantrel::chart
