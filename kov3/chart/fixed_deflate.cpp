// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixed_deflate.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace vantrel::chart {
namespace {

constexpr std::size_t shortestMatch = 3;
constexpr std::size_t longestMatch = 258;
constexpr std::size_t windowBytes = 32768;
constexpr unsigned endOfBlock = 256;

// The first length and distance of each code, and their extra bits (RFC 1951,
// 3.2.5).
constexpr std::array<unsigned, 29> lengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                 15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<unsigned, 29> lengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<unsigned, 30> distanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<unsigned, 30> distanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                    4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                    9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The bits of a code written from its first (most significant) bit on, as
// the stream's least significant bits come first.
unsigned reversed(unsigned code, int length) {
    unsigned turned = 0;
    for (int i = 0; i < length; ++i) {
        turned = (turned << 1) | ((code >> i) & 1u);
    }
    return turned;
}

// A code as written: its bits in stream order and their count.
struct Written {
    std::uint32_t bits;
    int count;
};

// The fixed code of a literal or length symbol (RFC 1951, 3.2.6).
Written fixedSymbol(unsigned symbol) {
    if (symbol < 144) {
        return {reversed(0x30 + symbol, 8), 8};
    }
    if (symbol < 256) {
        return {reversed(0x190 + symbol - 144, 9), 9};
    }
    if (symbol < 280) {
        return {reversed(symbol - 256, 7), 7};
    }
    return {reversed(0xC0 + symbol - 280, 8), 8};
}

// A length or distance as its code followed by its extra bits, all in
// stream order.
template <std::size_t N>
Written codeWithExtra(unsigned value, const std::array<unsigned, N>& base,
                      const std::array<unsigned, N>& extra, bool isLength) {
    std::size_t code = N - 1;
    while (base[code] > value) {
        --code;
    }
    const Written symbol = isLength ? fixedSymbol(257 + static_cast<unsigned>(code))
                                    : Written{reversed(static_cast<unsigned>(code), 5), 5};
    return {symbol.bits | ((value - base[code]) << symbol.count),
            symbol.count + static_cast<int>(extra[code])};
}

struct FixedTables {
    std::array<Written, 256> literals{};
    std::array<Written, longestMatch + 1> lengths{};
    FixedTables() {
        for (unsigned b = 0; b < 256; ++b) {
            literals[b] = fixedSymbol(b);
        }
        for (unsigned length = shortestMatch; length <= longestMatch; ++length) {
            lengths[length] = codeWithExtra(length, lengthBase, lengthExtra, true);
        }
    }
};

class BitStream {
  public:
    explicit BitStream(std::string& out) : out_(out) {}
    void put(Written code) {
        held_ |= std::uint64_t{code.bits} << count_;
        count_ += code.count;
        while (count_ >= 8) {
            out_ += static_cast<char>(held_ & 0xFFu);
            held_ >>= 8;
            count_ -= 8;
        }
    }
    void finish() {
        if (count_ > 0) {
            out_ += static_cast<char>(held_ & 0xFFu);
        }
        held_ = 0;
        count_ = 0;
    }

  private:
    std::string& out_;
    std::uint64_t held_ = 0;
    int count_ = 0;
};

// How many bytes from `at` on repeat those `distance` before, up to `most`,
// compared eight at a time.
std::size_t matchLength(const unsigned char* bytes, std::size_t at, std::size_t distance,
                        std::size_t most) {
    std::size_t length = 0;
    while (length + 8 <= most) {
        std::uint64_t here = 0;
        std::uint64_t back = 0;
        std::memcpy(&here, bytes + at + length, 8);
        std::memcpy(&back, bytes + at + length - distance, 8);
        if (here != back) {
            const auto same = static_cast<std::size_t>((std::endian::native == std::endian::little
                                                            ? std::countr_zero(here ^ back)
                                                            : std::countl_zero(here ^ back)) /
                                                       8);
            return length + same;
        }
        length += 8;
    }
    while (length < most && bytes[at + length] == bytes[at + length - distance]) {
        ++length;
    }
    return length;
}

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFFu);
    }
}

}  // namespace

std::string fixedDeflate(std::span<const unsigned char> bytes, std::size_t rowBytes,
                         std::size_t pixelBytes) {
    static const FixedTables tables;
    std::string out = {'\x78', '\x01'};  // deflate, 32 KB window, no dictionary
    out.reserve(bytes.size() / 8);
    BitStream stream(out);
    stream.put({0b011, 3});  // the final block, of the fixed codes
    const bool rowsInWindow = rowBytes > 0 && rowBytes <= windowBytes;
    const bool pixelsInWindow = pixelBytes > 0 && pixelBytes <= windowBytes;
    const Written rowDistance = rowsInWindow ? codeWithExtra(static_cast<unsigned>(rowBytes),
                                                             distanceBase, distanceExtra, false)
                                             : Written{};
    const Written pixelDistance = pixelsInWindow ? codeWithExtra(static_cast<unsigned>(pixelBytes),
                                                                 distanceBase, distanceExtra, false)
                                                 : Written{};
    const unsigned char* data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t at = 0;
    while (at < size) {
        const std::size_t most = std::min(longestMatch, size - at);
        std::size_t upLength = 0;
        if (rowsInWindow && at >= rowBytes) {
            upLength = matchLength(data, at, rowBytes, most);
        }
        std::size_t backLength = 0;
        if (upLength < most && pixelsInWindow && at >= pixelBytes) {
            backLength = matchLength(data, at, pixelBytes, most);
        }
        const std::size_t length = std::max(upLength, backLength);
        if (length >= shortestMatch) {
            stream.put(tables.lengths[length]);
            stream.put(upLength >= backLength ? rowDistance : pixelDistance);
            at += length;
        } else {
            stream.put(tables.literals[data[at]]);
            ++at;
        }
    }
    stream.put(fixedSymbol(endOfBlock));
    stream.finish();
    appendBigEndian(out, static_cast<std::uint32_t>(
                             adler32(adler32(0L, Z_NULL, 0), data, static_cast<uInt>(size))));
    return out;
}

}  // namespace vantrel::chart
