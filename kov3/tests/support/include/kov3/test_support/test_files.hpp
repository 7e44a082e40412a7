// SPDX-License-Identifier: GPL-3.0-or-later
// Files for tests: reading a file whole, the CR LF lines of a table file,
// and where two tables first differ.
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

// Where two texts first differ, for the message of a failed byte comparison:
// "" when they are equal, otherwise the number of the first line (split at
// LF) that differs and that line of each side under its name, CR shown as
// \r, or which side ends there.
std::string firstDifferingLine(const std::string& actual, const std::string& expected,
                               const std::string& actualName, const std::string& expectedName);

}  // namespace vantrel::testing
