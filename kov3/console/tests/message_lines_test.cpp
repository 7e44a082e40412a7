#include "kov3/console/message_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel {
namespace {

struct MessageCase {
    const char* name;
    std::string message;
    std::size_t width;
    std::vector<std::string> lines;
};

TEST(MessageLines, BreakAtBlanksAndKeepEveryCharacter) {
    const std::string path(100, 'p');
    const MessageCase cases[] = {
        {"short message stays whole",
         "No table file was written.",
         79,
         {"No table file was written."}},
        {"empty message is one empty line", "", 79, {""}},
        {"break at the last blank that fits", "aaaa bbbb cccc", 9, {"aaaa bbbb", "cccc"}},
        {"blanks at the break are dropped", "aaaa   bbbb", 6, {"aaaa", "bbbb"}},
        {"a word longer than a line is cut",
         path + " x",
         79,
         {path.substr(0, 79), path.substr(79) + " x"}},
    };
    for (const MessageCase& c : cases) {
        EXPECT_EQ(messageLines(c.message, c.width), c.lines) << c.name;
    }
}

}  // namespace
}  // namespace vantrel
