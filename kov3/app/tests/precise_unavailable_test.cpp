// SPDX-License-Identifier: GPL-3.0-or-later
// The precise mode as a build without the Swiss Ephemeris carries it: this
// executable compiles the mode's entry points without the library.
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "kov3/app/command_line.hpp"
#include "kov3/app/precise_mode.hpp"

namespace vantrel {
namespace {

TEST(PreciseUnavailable, PreciseSaysWhatToInstallAndEndsWithStatusTwo) {
    EXPECT_FALSE(preciseModeBuiltIn());
    std::ostringstream out;
    std::ostringstream err;
    const CommandLine line = readCommandLine({"--precise"}, preciseModeBuiltIn(), out, err);
    EXPECT_EQ(line.answered, 2);
    EXPECT_TRUE(out.str().empty());
    for (const char* part : {"libswe-dev", "swe-sat-data", "build kov3 again"}) {
        EXPECT_NE(err.str().find(part), std::string::npos) << err.str();
    }
    // Nothing can start the mode by mistake.
    EXPECT_THROW(precisePositionsSetup(), std::logic_error);
}

}  // namespace
}  // namespace vantrel
