// SPDX-License-Identifier: GPL-3.0-or-later
// The theory arguments: their values at T = 0, the reduction of the mean
// longitudes only, and the instant check that skips a repeated computation.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "ephem/angle_helpers.hpp"
#include "jsats/argument_store.hpp"

namespace vantrel {
namespace {

// Every field of the store as its bit pattern, for bitwise comparison.
std::array<uint64_t, 24> storeBits(const ArgumentStore& s) {
    return {std::bit_cast<uint64_t>(s.l1),          std::bit_cast<uint64_t>(s.l2),
            std::bit_cast<uint64_t>(s.l3),          std::bit_cast<uint64_t>(s.l4),
            std::bit_cast<uint64_t>(s.Sigma1),      std::bit_cast<uint64_t>(s.Sigma2),
            std::bit_cast<uint64_t>(s.Sigma3),      std::bit_cast<uint64_t>(s.Sigma4),
            std::bit_cast<uint64_t>(s.pi1),         std::bit_cast<uint64_t>(s.pi2),
            std::bit_cast<uint64_t>(s.pi3),         std::bit_cast<uint64_t>(s.pi4),
            std::bit_cast<uint64_t>(s.omega1),      std::bit_cast<uint64_t>(s.omega2),
            std::bit_cast<uint64_t>(s.omega3),      std::bit_cast<uint64_t>(s.omega4),
            std::bit_cast<uint64_t>(s.Gamma),       std::bit_cast<uint64_t>(s.PhiLambda),
            std::bit_cast<uint64_t>(s.psi),         std::bit_cast<uint64_t>(s.G),
            std::bit_cast<uint64_t>(s.Gprime),      std::bit_cast<uint64_t>(s.PiJ),
            std::bit_cast<uint64_t>(s.lastInstant), s.computed ? 1u : 0u};
}

struct ArgumentCase {
    const char* name;
    double ArgumentStore::*field;
    double expectedDegrees;
    double toleranceDegrees;  // half a unit in the last digit published
};

TEST(GalileanArguments, ValuesAtJ2000) {
    // Published check values at T = 0 (t = 8544.5 days), to the digits given.
    const ArgumentCase cases[] = {
        {"l1", &ArgumentStore::l1, 17.45916, 0.5e-5},
        {"l2", &ArgumentStore::l2, 212.06330, 0.5e-5},
        {"l3", &ArgumentStore::l3, 219.36538, 0.5e-5},
        {"l4", &ArgumentStore::l4, 78.46752, 0.5e-5},
        {"psi", &ArgumentStore::psi, 316.50042, 0.5e-5},
    };
    ArgumentStore store;
    galileanArguments(store, 0.0);
    for (const ArgumentCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(store.*c.field / degToRad, c.expectedDegrees, c.toleranceDegrees);
    }
    // Gamma is held in degrees.
    EXPECT_NEAR(store.Gamma, 0.0087855, 0.5e-7);
}

TEST(GalileanArguments, OnlyMeanLongitudesAreReduced) {
    // t < 0 (before 1976 August 10) and t > 0: l_i in [0, 2pi) by floor, while
    // PhiLambda and the nodes run on unreduced (PhiLambda is over four turns at T = 0).
    const double instants[] = {-4.0, -0.5, 0.0, 0.25, 4.0};
    for (double T : instants) {
        SCOPED_TRACE(T);
        ArgumentStore store;
        galileanArguments(store, T);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_GE(store.meanLongitude(i), 0.0);
            EXPECT_LT(store.meanLongitude(i), twoPi);
        }
        EXPECT_GT(std::fabs(store.omega1), twoPi);
    }
    ArgumentStore atJ2000;
    galileanArguments(atJ2000, 0.0);
    EXPECT_GT(atJ2000.PhiLambda, 4.0 * twoPi);
}

TEST(GalileanArguments, FirstCallForZeroComputes) {
    // A fresh store already holds lastInstant = 0; the first call for T = 0 must
    // not take it for "already computed".
    ArgumentStore store;
    galileanArguments(store, 0.0);
    EXPECT_TRUE(store.computed);
    EXPECT_EQ(store.lastInstant, 0.0);
    EXPECT_NEAR(store.l1 / degToRad, 17.45916, 0.5e-5);
}

TEST(GalileanArguments, SameInstantLeavesStoreBitwiseUnchanged) {
    const double T = -0.0123456789;
    ArgumentStore store;
    galileanArguments(store, T);
    // What a satellite evaluation leaves behind: Sigma_i, and the rounding of
    // the add-and-subtract in l_i. A second call for T must keep both.
    store.Sigma2 = 1.25e-3;
    store.l2 = std::nextafter(store.l2, 10.0);
    const auto before = storeBits(store);
    galileanArguments(store, T);
    EXPECT_EQ(storeBits(store), before);

    // Another instant recomputes every argument.
    ArgumentStore fresh;
    galileanArguments(fresh, T + 1e-9);
    galileanArguments(store, T + 1e-9);
    EXPECT_EQ(store.l2, fresh.l2);
    EXPECT_EQ(store.lastInstant, T + 1e-9);
}

TEST(GalileanArguments, SatelliteNumberOutsideOneToFourIsRejected) {
    ArgumentStore store;
    EXPECT_THROW(store.meanLongitude(0), std::invalid_argument);
    EXPECT_THROW(store.sigma(5), std::invalid_argument);
}

}  // namespace
}  // namespace vantrel
