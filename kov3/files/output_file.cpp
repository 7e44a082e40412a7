// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/files/output_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <utility>

#include "kov3/files/temporary_names.hpp"

namespace vantrel {
namespace {

using Stage = OutputFileError::Stage;

// Bytes held before they are written: the size of a stdio buffer, so that
// standard output still shows a table as it is found.
constexpr std::size_t heldCapacity = 8192;

constexpr int attemptsAtATemporaryName = 100;

std::string reasonOf(int error) {
    return error != 0 ? std::strerror(error) : "the system reported a failure";
}

// Every byte, or false with errno set.
bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            if (count == 0) {
                errno = EIO;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// The directory part of a path with its separator ("" for a bare name).
std::string directoryPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string directoryToOpen(const std::string& directory) {
    return directory.empty() ? std::string(".") : directory;
}

// What stands at a path when it is not a regular file, in words for the
// message; nullptr for a regular file.
const char* notARegularFile(mode_t mode) {
    if (S_ISREG(mode)) {
        return nullptr;
    }
    if (S_ISLNK(mode)) {
        return "it is a symbolic link, which is not followed";
    }
    if (S_ISDIR(mode)) {
        return "it is a directory";
    }
    return "it is a device, FIFO or socket, not a regular file";
}

struct Destination {
    bool exists = false;
    mode_t mode = 0;  // the access rights of the file that stands there
};

Destination inspectDestination(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (path.empty() || slash == path.size() - 1) {
        throw OutputFileError(Stage::refused, path, "it names no file; give a file name");
    }
    Destination destination;
    struct stat found {};
    if (lstat(path.c_str(), &found) == 0) {
        if (const char* what = notARegularFile(found.st_mode)) {
            throw OutputFileError(Stage::refused, path, what);
        }
        destination.exists = true;
        destination.mode = found.st_mode & 07777;
    } else if (errno != ENOENT) {
        throw OutputFileError(Stage::create, path, reasonOf(errno));
    }
    // The temporary file is made and renamed in the directory.
    const std::string directory = directoryToOpen(directoryPart(path));
    if (faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        throw OutputFileError(Stage::create, path, reasonOf(errno));
    }
    return destination;
}

// Linking an O_TMPFILE file into place goes through its name under /proc
// (linkat with AT_EMPTY_PATH needs a privilege).
bool processFilesVisible() {
    static const bool visible = access("/proc/self/fd", X_OK) == 0;
    return visible;
}

std::string descriptorPath(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

}  // namespace

OutputFileError::OutputFileError(Stage stage, const std::string& path, const std::string& reason)
    : std::runtime_error("cannot write " + path + ": " + reason +
                         (stage == Stage::refused ? "; nothing was written" : "")),
      stage_(stage),
      path_(path),
      reason_(reason) {}

bool isStandardOutputName(std::string_view path) { return path == "-" || path == "/dev/stdout"; }

void checkOutputDestination(const std::string& path) {
    if (!isStandardOutputName(path)) {
        inspectDestination(path);
    }
}

OutputFile::OutputFile(std::string path, TemporaryKind kind) : path_(std::move(path)) {
    if (isStandardOutputName(path_)) {
        standardOutput_ = true;
        // What the program wrote before comes first.
        std::cout.flush();
        std::fflush(stdout);
        // A descriptor of its own, so that closing the file leaves standard
        // output open for the program's other output.
        descriptor_ = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
        if (descriptor_ < 0) {
            throw OutputFileError(Stage::create, "standard output", reasonOf(errno));
        }
        return;
    }
    const Destination destination = inspectDestination(path_);
    replacesExisting_ = destination.exists;
    directory_ = directoryPart(path_);
    removeLeftoverTemporaries(directory_);
    createTemporary(kind, destination.mode);
}

OutputFile::~OutputFile() { discard(); }

void OutputFile::createTemporary(TemporaryKind kind, mode_t previousMode) {
    if (kind == TemporaryKind::unnamedWherePossible && processFilesVisible()) {
        descriptor_ =
            open(directoryToOpen(directory_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        anonymous_ = descriptor_ >= 0;
        // A kernel or file system without O_TMPFILE says so with one of these.
        if (!anonymous_ && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            throw OutputFileError(Stage::create, path_, reasonOf(errno));
        }
    }
    for (int attempt = 0; !anonymous_ && descriptor_ < 0; ++attempt) {
        temporaryPath_ = directory_ + temporaryFileName();
        // Noted before it exists, so that a fatal signal at any moment after
        // the file appears removes it.
        pending_ = PendingFileName(temporaryPath_);
        descriptor_ = open(temporaryPath_.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor_ < 0) {
            const int error = errno;
            pending_.forget();
            temporaryPath_.clear();
            if (error != EEXIST || attempt + 1 == attemptsAtATemporaryName) {
                throw OutputFileError(Stage::create, path_, reasonOf(error));
            }
        }
    }
    // Held until the file is gone or in place: a later run sees that it is
    // being written. Where the file system has no locks a later run cannot
    // take one either, and leaves the file alone.
    flock(descriptor_, LOCK_EX | LOCK_NB);
    if (replacesExisting_) {
        fchmod(descriptor_, previousMode);
    }
}

void OutputFile::write(std::string_view bytes) {
    if (descriptor_ < 0) {
        throw std::logic_error("the file " + path_ + " was written after it was closed");
    }
    held_.append(bytes);
    synced_ = synced_ && bytes.empty();
    if (held_.size() >= heldCapacity) {
        flushHeld();
    }
}

void OutputFile::flushHeld() {
    if (!writeAll(descriptor_, held_)) {
        fail(errno);
    }
    held_.clear();
}

void OutputFile::commit() {
    if (descriptor_ < 0) {
        return;
    }
    flushHeld();
    if (standardOutput_) {
        if (::close(std::exchange(descriptor_, -1)) != 0) {
            fail(errno);
        }
        return;
    }
    // On the disk before it takes the name: a crash after the rename must
    // not leave an empty file in place of the previous one.
    if (!synced_ && fsync(descriptor_) != 0 && errno != EINVAL && errno != EROFS) {
        fail(errno);
    }
    putInPlace();
}

void OutputFile::sync() {
    if (descriptor_ < 0) {
        return;
    }
    flushHeld();
    if (standardOutput_) {
        return;
    }
    if (fsync(descriptor_) != 0 && errno != EINVAL && errno != EROFS) {
        fail(errno);
    }
    synced_ = true;
}

void OutputFile::putInPlace() {
    if (anonymous_) {
        if (!replacesExisting_ && linkat(AT_FDCWD, descriptorPath(descriptor_).c_str(), AT_FDCWD,
                                         path_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            ::close(std::exchange(descriptor_, -1));
            return;
        }
        // A file stands at the name (or appeared there since the check):
        // replaced by a rename from a name of the file's own.
        if (!replacesExisting_ && errno != EEXIST) {
            fail(errno);
        }
        linkUnderTemporaryName(temporaryPath_);
    } else if (::close(std::exchange(descriptor_, -1)) != 0) {
        fail(errno);
    }
    if (std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
        fail(errno);
    }
    pending_.forget();
    temporaryPath_.clear();
    if (descriptor_ >= 0) {
        ::close(std::exchange(descriptor_, -1));
    }
}

void OutputFile::linkUnderTemporaryName(std::string& temporary) {
    const std::string self = descriptorPath(descriptor_);
    for (int attempt = 0; attempt < attemptsAtATemporaryName; ++attempt) {
        temporary = directory_ + temporaryFileName();
        pending_ = PendingFileName(temporary);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return;
        }
        const int error = errno;
        pending_.forget();
        temporary.clear();
        if (error != EEXIST) {
            fail(error);
        }
    }
    fail(EEXIST);
}

void OutputFile::fail(int error) {
    discard();
    throw OutputFileError(Stage::write, standardOutput_ ? "standard output" : path_,
                          reasonOf(error));
}

void OutputFile::discard() {
    if (!temporaryPath_.empty()) {
        unlink(temporaryPath_.c_str());
        temporaryPath_.clear();
    }
    pending_.forget();
    if (descriptor_ >= 0) {
        ::close(std::exchange(descriptor_, -1));
    }
    held_.clear();
}

void writeWholeFile(const std::string& path, std::string_view bytes, TemporaryKind kind) {
    OutputFile file(path, kind);
    file.write(bytes);
    file.commit();
}

}  // namespace vantrel
