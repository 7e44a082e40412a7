// SPDX-License-Identifier: GPL-3.0-or-later
// Files for the chart tests: a temporary directory and reading a file whole.
#pragma once

#include <filesystem>
#include <string>

namespace vantrel::chart::testing {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TemporaryDirectory {
  public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The whole content of a file, or "" when it cannot be read.
std::string readFile(const std::filesystem::path& file);

}  // namespace vantrel::chart::testing
