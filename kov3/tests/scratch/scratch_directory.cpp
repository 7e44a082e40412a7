// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/test_support/scratch_directory.hpp"

#include <cstdlib>
#include <stdexcept>

namespace vantrel {

// Owns a uniquely named temporary directory from construction to destruction, when it is removed
// with its contents.
ScratchDirectory::ScratchDirectory(std::string_view name) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a scratch directory from " + pattern);
    }
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace vantrel
