// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/test_support/test_files.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

namespace vantrel::testing {

// Reads files and takes their text apart into lines for assertions. The bytes arrive unchanged, so
// crlfLines can check and strip each CR, and firstDifferingLine can find the first differing byte,
// turn it into a line number and show that line of both texts.
std::string readFile(const std::filesystem::path& file) {
    // Binary mode keeps CR LF as stored; a stream that failed to open yields no characters, hence
    // the empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // EXPECT records the failure and goes on; the ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_NE(end, std::string::npos) << "text ends without a line end";
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        // The test of end > start comes first: on an empty line text[end - 1] would be the
        // previous line's LF, or lie before the text.
        EXPECT_TRUE(end > start && text[end - 1] == '\r')
            << "line " << lines.size() + 1 << " ends without CR";
        // For "ab\r\n" end is 3 and contentEnd 2, which leaves "ab"; without a CR the whole line
        // is kept.
        const std::size_t contentEnd = end > start && text[end - 1] == '\r' ? end - 1 : end;
        lines.push_back(text.substr(start, contentEnd - start));
        start = end + 1;
    }
    return lines;
}

namespace {

// Line `number` (from 1) of a text split at LF, CR shown as \r; nullopt when
// the text has fewer lines.
std::optional<std::string> lineOf(const std::string& text, std::size_t number) {
    std::size_t start = 0;
    for (std::size_t n = 1; n < number; ++n) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            return std::nullopt;
        }
        start = end + 1;
    }
    if (start >= text.size()) {
        return std::nullopt;
    }
    const std::size_t end = text.find('\n', start);
    std::string line =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string shown;
    for (const char c : line) {
        shown += c == '\r' ? std::string("\\r") : std::string(1, c);
    }
    return shown;
}

}  // namespace

std::string firstDifferingLine(const std::string& actual, const std::string& expected,
                               const std::string& actualName, const std::string& expectedName) {
    if (actual == expected) {
        return "";
    }
    // With both ends given, mismatch stops at the end of the shorter text, so offset is its length
    // when it is a prefix of the other.
    const std::size_t offset = static_cast<std::size_t>(
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end()).first -
        actual.begin());
    // Both texts agree before offset, so the LFs counted in actual number the line in expected
    // too. For "a\nb" and "a\nc" offset is 2, one LF precedes it, and the line is 2.
    const std::size_t number =
        1 + static_cast<std::size_t>(std::count(actual.begin(), actual.begin() + offset, '\n'));
    const auto side = [number](const std::string& text, const std::string& name) {
        const std::optional<std::string> line = lineOf(text, number);
        return "\n  " + name + ": " + (line ? "\"" + *line + "\"" : "(ends before this line)");
    };
    return "first difference at line " + std::to_string(number) + side(actual, actualName) +
           side(expected, expectedName);
}

}  // namespace vantrel::testing
