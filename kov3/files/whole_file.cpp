// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/files/whole_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>

namespace vantrel {
namespace {

// Every byte, or false with errno set.
bool writeAll(int descriptor, std::string_view bytes) {
    // write may take fewer bytes than asked: if it takes 4 of 10, the next round offers the
    // remaining 6. A signal before any byte was taken only repeats the call. Empty input succeeds
    // without a write.
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// A fresh file beside path; its name in temporary.
int createBeside(const std::filesystem::path& path, std::string& temporary) {
    // The same directory keeps both names on one file system, which rename needs; a bare file name
    // has an empty parent, hence ".".
    const std::filesystem::path directory =
        path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = (directory /
                     ("." + path.filename().string() + "." + std::to_string(random()) + ".part"))
                        .string();
        // O_EXCL refuses a name that already exists, even as a link, so no other file is opened or
        // cut short. The umask reduces the 0666.
        const int descriptor =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a name already taken is worth another random number; other errors go back at once,
        // with errno left for the caller's message.
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    return -1;
}

}  // namespace

void writeWholeFile(const std::string& path, std::string_view bytes) {
    if (path == "-") {
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::cout.flush();
        if (!std::cout) {
            throw WholeFileError("standard output", "the write failed");
        }
        return;
    }
    std::error_code ignored;
    // A failed lookup counts as "not a directory" here, so a missing parent is reported by the
    // open in createBeside.
    if (std::filesystem::is_directory(path, ignored)) {
        throw WholeFileError(path, "it is a directory; give a file name");
    }
    std::string temporary;
    const int descriptor = createBeside(path, temporary);
    if (descriptor < 0) {
        throw WholeFileError(path, std::strerror(errno));
    }
    // Holds the first failure, since later calls may change errno; the descriptor is closed in
    // either case.
    int error = 0;
    // The bytes are flushed to disk before the rename, so the final name is not given to data
    // still waiting to be written.
    if (!writeAll(descriptor, bytes) || ::fsync(descriptor) != 0) {
        error = errno;
    }
    if (::close(descriptor) != 0 && error == 0) {
        error = errno;
    }
    // Reached only when write, fsync and close all succeeded. The rename replaces the old file in
    // one step, and a symbolic link at path is itself replaced, not its target.
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        throw WholeFileError(path, std::strerror(error));
    }
}

}  // namespace vantrel
