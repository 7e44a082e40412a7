#include "kov3/app/command_line.hpp"

#include <sstream>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(CommandLine, OnlyHelpAndVersionAreAnswered) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<int> status;
        std::string out;  // text the standard output must hold
        std::string err;  // text the error output must hold
    };
    const Case cases[] = {
        {{}, std::nullopt, "", ""},
        {{"--help"}, 0, "Usage: kov3", ""},
        {{"--version"}, 0, "Vantrel KOV3, version ", ""},
        {{"3"}, 2, "", "unexpected argument '3'"},
        {{"--verbose"}, 2, "", "kov3 --help"},
        {{"--help", "--version"}, 2, "", "unexpected argument '--help'"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(readCommandLine(c.arguments, true, out, err).answered, c.status) << shown;
        EXPECT_NE(out.str().find(c.out), std::string::npos) << shown << ": " << out.str();
        EXPECT_NE(err.str().find(c.err), std::string::npos) << shown << ": " << err.str();
        EXPECT_TRUE(c.out.empty() ? out.str().empty() : err.str().empty()) << shown;
    }
}

}  // namespace
}  // namespace vantrel
