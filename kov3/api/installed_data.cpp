// SPDX-License-Identifier: GPL-3.0-or-later
#include "installed_data.hpp"

#include <dlfcn.h>

#include <filesystem>

namespace vantrel {
namespace {

// Finds the directory of the planetary term files: the caller's choice wins, and otherwise the
// path is worked out from where the loaded library lies on disk.
std::string withSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') {
        directory += '/';
    }
    return directory;
}

}  // namespace

std::string libraryDataDirectory() {
    Dl_info info{};
    // The function's own address lies inside the loaded library, so dladdr reports that library's
    // file.
    if (dladdr(reinterpret_cast<void*>(&libraryDataDirectory), &info) == 0 ||
        info.dli_fname == nullptr || *info.dli_fname == '\0') {
        return {};
    }
    const std::filesystem::path library(info.dli_fname);
    return withSlash(
        (library.parent_path() / VANTREL_DATA_FROM_LIBRARY_DIR).lexically_normal().string());
}

std::string termFileDirectory(const Options& options) {
    return options.term_files ? withSlash(*options.term_files) : libraryDataDirectory();
}

}  // namespace vantrel
