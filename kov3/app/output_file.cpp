// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace vantrel {
namespace {

// Writes a text to standard output for "-", or else to a temporary file beside the target, which
// is renamed over the target once it is written and closed. A failed write therefore leaves the
// previous file in place. writeOutputFile runs these steps, writeAll does the writing, and fail
// turns a saved errno into an OutputFileError.
[[noreturn]] void fail(const std::string& path, const char* action, int error) {
    throw OutputFileError("cannot " + std::string(action) + " " + path + ": " +
                          std::strerror(error));
}

// write may take fewer bytes than asked: 10 bytes accepted as 6 and then 4 need two rounds. An
// empty text returns true without a call.
bool writeAll(int descriptor, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t now = ::write(descriptor, text.data() + written, text.size() - written);
        if (now < 0 && errno == EINTR) {
            continue;
        }
        if (now <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(now);
    }
    return true;
}

}  // namespace

void writeOutputFile(const std::string& path, const std::string& text) {
    if (path == "-") {
        std::cout << text << std::flush;
        if (!std::cout) {
            throw OutputFileError("cannot write to standard output");
        }
        return;
    }
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw OutputFileError("cannot write " + path + ": it is a directory; give a file name");
    }
    const std::filesystem::path target(path);
    // The temporary shares the target's directory because rename cannot cross file systems;
    // out/a.txt gives out/.a.txt.XXXXXX, and mkstemp replaces the X's.
    std::string temporary =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        fail(path, "create a file beside", errno);
    }
    // mkstemp makes the file private; give it the mode a new file gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);
    const bool written = writeAll(descriptor, text);
    // Saved before close, which may overwrite errno.
    const int writeError = errno;
    if (::close(descriptor) != 0 || !written) {
        const int closeError = written ? errno : writeError;
        ::unlink(temporary.c_str());
        fail(path, "write", closeError);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        fail(path, "write", renameError);
    }
}

}  // namespace vantrel
