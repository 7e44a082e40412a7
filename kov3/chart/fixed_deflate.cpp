// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixed_deflate.hpp"

#include <zlib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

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

using Written = FixedDeflate::Written;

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

// How many bytes of `here` repeat those of `back`, up to `most`, compared
// eight at a time.
[[gnu::noinline]] std::size_t matchLength(const unsigned char* here, const unsigned char* back,
                                          std::size_t most) {
    std::size_t length = 0;
    while (length + 8 <= most) {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::memcpy(&a, here + length, 8);
        std::memcpy(&b, back + length, 8);
        if (a != b) {
            const int bits = std::endian::native == std::endian::little ? std::countr_zero(a ^ b)
                                                                        : std::countl_zero(a ^ b);
            return length + static_cast<std::size_t>(bits / 8);
        }
        length += 8;
    }
    while (length < most && here[length] == back[length]) {
        ++length;
    }
    return length;
}

// Whether a match of the shortest length starts at `here` with `back`, with
// `most` bytes left: the first three compared in one word where four may be
// read.
bool startsMatch(const unsigned char* here, const unsigned char* back, std::size_t most) {
    if (most > shortestMatch) {
        constexpr std::uint32_t firstThree =
            std::endian::native == std::endian::little ? 0x00FFFFFFu : 0xFFFFFF00u;
        std::uint32_t a = 0;
        std::uint32_t b = 0;
        std::memcpy(&a, here, sizeof a);
        std::memcpy(&b, back, sizeof b);
        return ((a ^ b) & firstThree) == 0;
    }
    return most == shortestMatch && here[0] == back[0] && here[1] == back[1] && here[2] == back[2];
}

// The length of the match of `here` with `back` where one of the shortest
// length starts there, else 0.
std::size_t matchFrom(const unsigned char* here, const unsigned char* back, std::size_t most) {
    return startsMatch(here, back, most) ? matchLength(here, back, most) : 0;
}

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFFu);
    }
}

constexpr std::uint32_t adlerModulus = 65521;
// Bytes after which the sums must be reduced so as not to overflow 32 bits
// (zlib's NMAX), in whole blocks of 16.
constexpr std::size_t adlerRun = 5552 / 16 * 16;

#if defined(__SSE2__)
std::uint32_t laneSum(__m128i v) {
    alignas(16) std::array<std::uint32_t, 4> lanes{};
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes.data()), v);
    return lanes[0] + lanes[1] + lanes[2] + lanes[3];
}

// The sums over whole blocks of 16 bytes, `size` a multiple of 16 and at
// most adlerRun: block i of k adds its byte sum S_i to low and
// 16 low + sum_j (16 - j) b_j to high, so that over the run high grows by
// 16 k low + 16 sum_i (S_0 + ... + S_(i-1)) + sum_i W_i.
void adlerBlocks(std::uint32_t& low, std::uint32_t& high, const unsigned char* bytes,
                 std::size_t size) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i firstWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i lastWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    __m128i sums = zero;      // S_0 + ... so far, in two lanes
    __m128i earlier = zero;   // the sums before each block, added up
    __m128i weighted = zero;  // the W_i, in four lanes
    for (std::size_t at = 0; at < size; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        earlier = _mm_add_epi32(earlier, sums);
        sums = _mm_add_epi32(sums, _mm_sad_epu8(block, zero));
        weighted =
            _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(block, zero), firstWeights));
        weighted =
            _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(block, zero), lastWeights));
    }
    const std::uint64_t blocks = size / 16;
    const std::uint64_t grown = std::uint64_t{high} + 16 * blocks * low +
                                16 * std::uint64_t{laneSum(earlier)} + laneSum(weighted);
    low = static_cast<std::uint32_t>((std::uint64_t{low} + laneSum(sums)) % adlerModulus);
    high = static_cast<std::uint32_t>(grown % adlerModulus);
}
#endif

}  // namespace

std::uint32_t adlerChecksum(std::uint32_t running, const unsigned char* bytes, std::size_t size) {
#if defined(__SSE2__)
    std::uint32_t low = running & 0xFFFFu;
    std::uint32_t high = running >> 16;
    while (size >= 16) {
        const std::size_t run = std::min(adlerRun, size / 16 * 16);
        adlerBlocks(low, high, bytes, run);
        bytes += run;
        size -= run;
    }
    for (std::size_t i = 0; i < size; ++i) {
        low += bytes[i];
        high += low;
    }
    return ((high % adlerModulus) << 16) | (low % adlerModulus);
#else
    return static_cast<std::uint32_t>(adler32(running, bytes, static_cast<uInt>(size)));
#endif
}

FixedDeflate::FixedDeflate(std::size_t rowBytes, std::size_t pixelBytes)
    : rowBytes_(rowBytes), pixelBytes_(pixelBytes) {
    if (rowBytes_ <= windowBytes) {
        rowDistance_ =
            codeWithExtra(static_cast<unsigned>(rowBytes_), distanceBase, distanceExtra, false);
    }
    if (pixelBytes_ > 0 && pixelBytes_ <= windowBytes) {
        pixelDistance_ =
            codeWithExtra(static_cast<unsigned>(pixelBytes_), distanceBase, distanceExtra, false);
    }
    out_ = {'\x78', '\x01'};  // deflate, 32 KB window, no dictionary
    written_ = out_.size();
    makeRoom();
    put({0b011, 3});  // the final block, of the fixed codes
}

void FixedDeflate::makeRoom() {
    // A literal takes at most 9 bits, a match at most 8 + 5 for its length
    // and 5 + 13 for its distance, for 3 bytes or more: a row's codes take
    // fewer than 9 bits a byte.
    // The room is cleared only as far as the row may reach (the string's
    // capacity doubles as it must), so that no page is touched before it is
    // written.
    const std::size_t needed = written_ + 2 * rowBytes_ + 16;
    if (out_.size() < needed) {
        if (out_.capacity() < needed) {
            out_.reserve(std::max(needed, 2 * out_.capacity()));
        }
        out_.resize(needed);
    }
}

void FixedDeflate::addRow(const unsigned char* row) {
    static const FixedTables tables;
    makeRoom();
    const bool up = hasAbove_ && rowDistance_.count > 0;
    const bool back = pixelDistance_.count > 0;
    std::size_t at = 0;
    while (at < rowBytes_) {
        const std::size_t most = std::min(longestMatch, rowBytes_ - at);
        const std::size_t upLength = up ? matchFrom(row + at, above_.data() + at, most) : 0;
        const std::size_t backLength = back && upLength < most && at >= pixelBytes_
                                           ? matchFrom(row + at, row + at - pixelBytes_, most)
                                           : 0;
        const std::size_t length = std::max(upLength, backLength);
        if (length >= shortestMatch) {
            put(tables.lengths[length]);
            put(upLength >= backLength ? rowDistance_ : pixelDistance_);
            at += length;
        } else {
            put(tables.literals[row[at]]);
            ++at;
        }
    }
    adler_ = adlerChecksum(adler_, row, rowBytes_);
    above_.assign(row, row + rowBytes_);
    hasAbove_ = true;
}

std::string FixedDeflate::finish() {
    put(fixedSymbol(endOfBlock));
    out_.resize(written_);
    for (; heldBits_ > 0; heldBits_ -= 8) {
        out_ += static_cast<char>(held_ & 0xFFu);
        held_ >>= 8;
    }
    held_ = 0;
    heldBits_ = 0;
    appendBigEndian(out_, adler_);
    return std::move(out_);
}

}  // namespace vantrel::chart
