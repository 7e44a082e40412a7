#include "kov3/test_support/test_files.hpp"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace vantrel::testing {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        EXPECT_NE(end, std::string::npos) << "text ends without a line end";
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        EXPECT_TRUE(end > start && text[end - 1] == '\r')
            << "line " << lines.size() + 1 << " ends without CR";
        const std::size_t contentEnd = end > start && text[end - 1] == '\r' ? end - 1 : end;
        lines.push_back(text.substr(start, contentEnd - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace vantrel::testing
