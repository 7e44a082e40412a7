// Files for tests: a temporary directory, reading a file whole, the CR LF
// lines of a table file, and where two tables first differ.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vantrel::testing {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TemporaryDirectory {
  public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The directory with a trailing separator, to be put in front of names.
    std::string prefix() const { return path_.string() + "/"; }

  private:
    std::filesystem::path path_;
};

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
