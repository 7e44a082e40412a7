// SPDX-License-Identifier: GPL-3.0-or-later
// The product table, the usage text and the manual page name the same options.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "kov3/app/command_line.hpp"
#include "kov3/app/product_table.hpp"

namespace vantrel {
namespace {

// Upper-case letters, dots, equals signs and brackets fall outside this set, so they end an
// option's name just as a space does.
bool optionChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

// Whether text names the option as a word of its own: "--view" is not found
// in "--view-at".
bool names(const std::string& text, std::string_view option) {
    // The search resumes one character on after a rejected match: in "--view-at --view" the match
    // at 0 is followed by '-', and the one at 10, which ends the text, counts.
    for (std::size_t at = text.find(option); at != std::string::npos;
         at = text.find(option, at + 1)) {
        const std::size_t end = at + option.size();
        const bool startsWord = at == 0 || !optionChar(text[at - 1]);
        if (startsWord && (end == text.size() || !optionChar(text[end])))
            return true;
    }
    return false;
}

// Every long option the text names, as "--name".
std::set<std::string> optionsNamed(const std::string& text) {
    std::set<std::string> options;
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
        // Two hyphens inside a word or a longer run of hyphens do not start an option.
        if (at > 0 && optionChar(text[at - 1]))
            continue;
        std::size_t end = at + 2;
        while (end < text.size() && optionChar(text[end]))
            ++end;
        std::string option = text.substr(at, end - at);
        // A hyphen that ends the word is punctuation: "--view-" gives "--view", and a bare run of
        // hyphens shrinks to nothing, which the size test then drops.
        while (option.ends_with('-'))
            option.pop_back();
        if (option.size() > 2)
            options.insert(option);
    }
    return options;
}

std::string helpText() {
    std::ostringstream out;
    std::ostringstream err;
    // The precise mode is passed as built in, so the help does not depend on how this test was
    // built.
    readCommandLine({"--help"}, true, out, err);
    return out.str();
}

// The manual page as it reads, its escaped hyphens "\-" as "-".
std::string manualPage() {
    std::ifstream in(KOV3_MAN_PAGE);
    std::ostringstream page;
    page << in.rdbuf();
    std::string text = page.str();
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the backslash is dropped; the next pass copies its hyphen, so "\-\-view" becomes
        // "--view". Other escapes stay as they are.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '-')
            continue;
        plain += text[i];
    }
    return plain;
}

TEST(ProductTable, EveryProductOptionIsInTheHelpAndTheManualPage) {
    const std::string help = helpText();
    const std::string manual = manualPage();
    // A page that cannot be opened reads as empty text and stops the test here.
    ASSERT_FALSE(manual.empty()) << KOV3_MAN_PAGE;
    for (const ProductEntry& product : productTable()) {
        std::set<std::string_view> options(product.options.begin(), product.options.end());
        if (!product.option.empty())
            options.insert(product.option);
        for (std::string_view option : options) {
            EXPECT_TRUE(names(help, option)) << option << " of " << product.name << ", in --help";
            EXPECT_TRUE(names(manual, option))
                << option << " of " << product.name << ", in man/kov3.1";
        }
    }
}

TEST(ProductTable, EveryOptionTheHelpNamesIsKnownToTheParser) {
    const std::set<std::string> options = optionsNamed(helpText());
    // Without this floor, an empty help text would let the loop pass with nothing checked.
    ASSERT_GT(options.size(), 20u);
    for (const std::string& option : options) {
        std::ostringstream out;
        std::ostringstream err;
        // The option is given alone, so a complaint about something else, such as a missing value,
        // does not fail the test.
        readCommandLine({option}, true, out, err);
        EXPECT_EQ(err.str().find("is not an option"), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace vantrel
