// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/table/template_render.hpp"

#include <stdexcept>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// One row for both tests; the rejection test leaves expected empty and does not read it.
struct RenderCase {
    const char* source;  // where the expected text comes from
    // Like the texts among the items, a view of a string literal, which outlives the row.
    std::string_view pattern;
    // The literal picks the kind: 5 becomes a long long and "5" a std::string_view.
    std::vector<TemplateItem> items;
    std::string expected;
};

TEST(TemplateRender, FieldsAreFilledAsTheRuleSays) {
    // The number rows cover both sides of the width: -5 takes two of four positions and gets two
    // blanks, while 12345 overruns its four and is not cut.
    const RenderCase cases[] = {
        {"worked example: 5 and 7", "##:##", {5, 7}, " 5: 7"},
        {"worked example: midnight, blanks not zeros", "##:##", {0, 0}, " 0: 0"},
        {"event line of the road of one event",
         "         ##:## &&",
         {21, 7, "  I", ".Tr.I."},
         "         21: 7   I.Tr.I."},
        {"day line of day 1", "&& ##", {"Jan", ".", 1}, "Jan.  1"},
        {"sweep day line keeps its trailing blanks",
         "&& ##       ",
         {"Mar", ".", 31},
         "Mar. 31       "},
        {"title of a year below 1000", "Vantrel for & ####", {"Jul", 998}, "Vantrel for Jul  998"},
        {"literals after the last field are copied",
         "Looking for Galilean satellite events for & ####...",
         {"Mar", 1998},
         "Looking for Galilean satellite events for Mar 1998..."},
        {"a text is written whole", "[&]", {"longer than one"}, "[longer than one]"},
        {"a number too wide keeps all its digits", "& ####", {"Jan", 12345}, "Jan 12345"},
        {"a negative number keeps its sign", "####", {-5}, "  -5"},
        {"a template without fields", "KEY:", {}, "KEY:"},
    };
    for (const RenderCase& c : cases) {
        // The row's source is printed on failure, since all rows share this one line.
        EXPECT_EQ(renderTemplate(c.pattern, c.items), c.expected) << c.source;
    }
}

// Each row sets off one of the four checks in renderTemplate: items run out, items are left over,
// and either kind is given for the other.
TEST(TemplateRender, ItemsThatDoNotMatchTheFieldsAreRejected) {
    const RenderCase cases[] = {
        {"too few items", "##:##", {5}, ""},
        {"too many items", "##", {5, 7}, ""},
        {"text for a numeric field", "##", {"5"}, ""},
        {"number for a text field", "&", {5}, ""},
    };
    for (const RenderCase& c : cases) {
        try {
            renderTemplate(c.pattern, c.items);
            // Reached only when nothing was thrown; an exception of another type passes the
            // handler and fails the test.
            ADD_FAILURE() << c.source << ": no exception";
        } catch (const std::invalid_argument& error) {
            // The message has to quote the pattern, so that the mismatched template can be found
            // from the error alone.
            EXPECT_NE(std::string(error.what()).find(c.pattern), std::string::npos)
                << c.source << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace vantrel
