// SPDX-License-Identifier: GPL-3.0-or-later
// A zlib stream of an image's rows made for speed: one deflate block of the
// fixed codes, matching each run against the same bytes one pixel back or one
// row up, which is where a chart's flat colours and straight lines repeat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::chart {

// The Adler-32 check (RFC 1950, 8.2) of `size` more bytes after those whose
// check is `running` (1 before any byte): zlib's adler32, sixteen bytes at a
// time in SSE2 registers where the processor has them.
std::uint32_t adlerChecksum(std::uint32_t running, const unsigned char* bytes, std::size_t size);

// A zlib stream of an image's rows, a row at a time: a header without a
// dictionary, one final deflate block of the fixed Huffman codes, the Adler-32
// check.
// Notes:    a match is taken at one pixel back within the row or at the same
//           place in the row above (where the row is within deflate's
//           32 768-byte window), whichever is longer, from 3 to 258 bytes and
//           never beyond the row's end; every other byte is a literal. A few
//           instructions per byte where rows repeat, against zlib's fastest
//           level's 27, for a stream about a tenth larger on a chart.
// Reference: P. Deutsch, "DEFLATE Compressed Data Format Specification version
//           1.3", RFC 1951 (1996), section 3.2.6; P. Deutsch and J-L. Gailly,
//           "ZLIB Compressed Data Format Specification version 3.3", RFC 1950
//           (1996).
class FixedDeflate {
  public:
    // Given every row's length and one pixel's, in bytes.
    FixedDeflate(std::size_t rowBytes, std::size_t pixelBytes);

    // Adds the next row, rowBytes long.
    void addRow(const unsigned char* row);

    // The stream of the rows added.
    std::string finish();

    // A code as written: its bits in stream order and their count.
    struct Written {
        std::uint32_t bits;
        int count;
    };

  private:
    // Makes room in out_ for the codes of a row.
    void makeRoom();

    // Appends a code's bits, four whole bytes as they fill, into the room
    // addRow made.
    void put(Written code) {
        held_ |= std::uint64_t{code.bits} << heldBits_;
        heldBits_ += code.count;
        if (heldBits_ >= 32) {
            char* out = out_.data() + written_;
            for (int byte = 0; byte < 4; ++byte) {
                out[byte] = static_cast<char>((held_ >> (8 * byte)) & 0xFFu);
            }
            written_ += 4;
            held_ >>= 32;
            heldBits_ -= 32;
        }
    }

    std::size_t rowBytes_;
    std::size_t pixelBytes_;
    Written rowDistance_{};
    Written pixelDistance_{};
    std::vector<unsigned char> above_;
    bool hasAbove_ = false;
    std::string out_;  // the stream, written_ bytes of it so far
    std::size_t written_ = 0;
    std::uint64_t held_ = 0;
    int heldBits_ = 0;
    std::uint32_t adler_ = 1;
};

}  // namespace vantrel::chart
