// SPDX-License-Identifier: GPL-3.0-or-later
// A test with the Swiss Ephemeris' files opened, skipped where they are not
// installed.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "reference/swiss_ephemeris.hpp"

namespace vantrel::face {

class SwissEphemerisTest : public ::testing::Test {
  protected:
    void SetUp() override {
        try {
            ephemeris =
                std::make_unique<SwissEphemeris>(VANTREL_SWE_EPHE_DIR, PlanetFiles::Required);
        } catch (const ReferenceDataError& e) {
            GTEST_SKIP() << e.what();
        }
    }
    std::unique_ptr<SwissEphemeris> ephemeris;
};

}  // namespace vantrel::face
