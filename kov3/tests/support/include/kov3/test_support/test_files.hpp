// Files for tests: reading a file whole and the CR LF lines of a table file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vantrel::testing {

// The whole content of a file, or "" when it cannot be read.
std::string readFile(const std::filesystem::path& file);

// The lines of a text whose lines end with CR LF, without their ends. Fails
// the current test when a line lacks its CR.
std::vector<std::string> crlfLines(const std::string& text);

}  // namespace vantrel::testing
