// SPDX-License-Identifier: GPL-3.0-or-later
// The compiler turns a sine and a cosine of the same argument into one call of
// glibc's sincos (the rotations and the spherical-to-rectangular conversion of
// the geometry). The views stay bit for bit those of separate calls only if
// sincos gives the very bits of sin and cos: checked here over the arguments
// the theory and the planetary series produce.
#include <math.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Out of line, each argument read through a volatile, so that the two calls
// are not fused into one.
[[gnu::noinline]] double separateSine(double x) {
    volatile double argument = x;
    return std::sin(argument);
}
[[gnu::noinline]] double separateCosine(double x) {
    volatile double argument = x;
    return std::cos(argument);
}

struct ArgumentRange {
    double lowest;
    double highest;
    const char* what;
};

// Radians. Angles reduced to a turn; the planetary series' arguments
// (frequency x tau + phase, up to a few 1e4 over 1800 to 2200, more beyond);
// the theory's perijoves and nodes, not reduced, and its sums of them.
const ArgumentRange argumentRanges[] = {
    {-6.3, 6.3, "angles within a turn"},
    {-1e-3, 1e-3, "small angles"},
    {-3e4, 3e4, "planetary series arguments"},
    {-1e6, 1e6, "the theory's unreduced arguments"},
};

TEST(Sincos, GivesTheBitsOfSeparateSineAndCosine) {
    std::mt19937_64 random(20240301);
    for (const ArgumentRange& range : argumentRanges) {
        std::uniform_real_distribution<double> argument(range.lowest, range.highest);
        for (int n = 0; n < 200000; ++n) {
            const double x = argument(random);
            double sine = 0.0;
            double cosine = 0.0;
            ::sincos(x, &sine, &cosine);
            ASSERT_EQ(std::bit_cast<uint64_t>(sine), std::bit_cast<uint64_t>(separateSine(x)))
                << range.what << ": sin(" << x << ")";
            ASSERT_EQ(std::bit_cast<uint64_t>(cosine), std::bit_cast<uint64_t>(separateCosine(x)))
                << range.what << ": cos(" << x << ")";
        }
    }
}

}  // namespace
}  // namespace vantrel
