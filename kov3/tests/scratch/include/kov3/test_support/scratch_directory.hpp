// SPDX-License-Identifier: GPL-3.0-or-later
// A private scratch directory for the tests, the benchmark and the accuracy
// check.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel {

// A new directory of its own under the system's temporary directory, made
// with mkdtemp from "<name>-XXXXXX" so that no other user can guess or
// pre-create it, and removed with everything in it when the object goes.
// Throws std::runtime_error naming the pattern when it cannot be made.
class ScratchDirectory {
  public:
    explicit ScratchDirectory(std::string_view name = "vantrel-scratch");
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The directory with a trailing separator, to be put in front of names.
    std::string prefix() const { return path_.string() + "/"; }

  private:
    std::filesystem::path path_;
};

}  // namespace vantrel
