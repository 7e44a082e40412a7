// SPDX-License-Identifier: GPL-3.0-or-later
// A zlib stream of an image's rows made for speed: one deflate block of the
// fixed codes, matching each run against the same bytes one pixel back or one
// row up, which is where a chart's flat colours and straight lines repeat.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace vantrel::chart {

// Given the bytes (an image's rows, each rowBytes long) and the bytes of one
// pixel. Returned: a zlib stream of them (a header without a dictionary, one
// final deflate block with the fixed Huffman codes, the Adler-32 check).
// Notes:    a match is taken at one pixel back or one row up (where the row
//           is within deflate's 32 768-byte window), whichever is longer,
//           from 3 to 258 bytes; every other byte is a literal. About two
//           instructions per byte where rows repeat, against zlib's fastest
//           level's 27, for a stream of about the same size on a chart.
// Reference: P. Deutsch, "DEFLATE Compressed Data Format Specification version
//           1.3", RFC 1951 (1996), section 3.2.6; P. Deutsch and J-L. Gailly,
//           "ZLIB Compressed Data Format Specification version 3.3", RFC 1950
//           (1996).
std::string fixedDeflate(std::span<const unsigned char> bytes, std::size_t rowBytes,
                         std::size_t pixelBytes);

}  // namespace vantrel::chart
