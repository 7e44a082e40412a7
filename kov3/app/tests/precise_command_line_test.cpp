// The command line's --precise: accepted where the build carries the precise
// mode, refused with what to install where it does not, and shown by --help.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kov3/app/command_line.hpp"

namespace vantrel {
namespace {

// Feeds argument lists straight to readCommandLine, with the build's capability passed as a bool,
// so one test binary covers both kinds of build. A table drives the accepted and refused lines,
// and a second test reads the help text. Each call gets fresh string streams, so no text carries
// over.
TEST(PreciseCommandLine, PreciseRunsWhereBuiltInAndNamesThePackagesWhereNot) {
    struct Case {
        std::vector<std::string> arguments;
        bool builtIn;
        // Empty when the line is accepted and nothing has been answered yet; 2 for a refusal.
        std::optional<int> status;
        bool precise;
        std::vector<std::string> err;  // texts the error output must hold
    };
    // The last row is refused although builtIn is true: there the pairing with --help is at fault,
    // not the build.
    const Case cases[] = {
        {{"--precise"}, true, std::nullopt, true, {}},
        {{}, true, std::nullopt, false, {}},
        {{}, false, std::nullopt, false, {}},
        {{"--precise"},
         false,
         2,
         true,
         {"built without the precise mode", "libswe-dev", "swe-sat-data", "swe-basic-data",
          "without --precise"}},
        {{"--precise", "--help"}, true, 2, false, {"unexpected argument '--precise'"}},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        const std::string shown =
            (c.arguments.empty() ? "(none)" : c.arguments[0]) + (c.builtIn ? " built in" : "");
        const CommandLine line = readCommandLine(c.arguments, c.builtIn, out, err);
        EXPECT_EQ(line.answered, c.status) << shown;
        // A refused line's precise value is not compared.
        if (!line.answered) {
            EXPECT_EQ(line.precise, c.precise) << shown;
        }
        EXPECT_TRUE(out.str().empty()) << shown << ": " << out.str();
        for (const std::string& part : c.err) {
            EXPECT_NE(err.str().find(part), std::string::npos) << shown << ": " << err.str();
        }
        // Works both ways: accepted rows must leave the error output empty, refused rows must not.
        EXPECT_EQ(err.str().empty(), c.err.empty()) << shown << ": " << err.str();
    }
}

TEST(PreciseCommandLine, HelpDescribesPrecise) {
    for (const bool builtIn : {true, false}) {
        std::ostringstream out;
        std::ostringstream err;
        // An empty optional never equals 0, so this also proves that help was answered.
        EXPECT_EQ(readCommandLine({"--help"}, builtIn, out, err).answered, 0);
        EXPECT_NE(out.str().find("Usage: kov3 [--precise]"), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("  --precise  take the positions from the Swiss Ephemeris"),
                  std::string::npos)
            << out.str();
    }
}

}  // namespace
}  // namespace vantrel
