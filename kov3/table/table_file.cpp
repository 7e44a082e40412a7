// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/table/table_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include "kov3/table/pending_table_file.hpp"
#include "kov3/table/program_version.hpp"
#include "kov3/table/table_lines.hpp"

namespace vantrel {
namespace {

constexpr std::string_view lineEnd = "\r\n";

// Header lines 14 to 23, between the key box and the second title line.
constexpr std::array<std::string_view, 10> descriptionLines = {
    "",
    "DESCRIPTION OF TABLE :",
    "",
    "             Column 1 : Date",
    "             Column 2 : Universal Time",
    "             Column 3 : Satellite (I,II,III,IV)",
    "             Column 4 : Transit, Shadow, Eclipse, or Occult",
    "             Column 5 : Dissappear, Reappear, Ingress or Egress",
    "",
    "",
};

// Footer lines 1 to 5; lines 6 and 7 (TableFooter) name the program, the
// positions and the Delta T the table was computed with, and its
// documentation.
constexpr std::array<std::string_view, 5> footerLines = {
    "",
    "",
    "Predictions are accurate to within one minute.",
    "This file was created by KOV3.EXE.",
    "See KOV2.DOC for more information.",
};

bool sevenBitAscii(std::string_view line) {
    for (const char c : line) {
        if (static_cast<unsigned char>(c) > 127) {
            return false;
        }
    }
    return true;
}

// What stands at the table's path, when it is not a regular file, in words
// for the message; nullptr for a regular file.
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

// The directory part of a path with its separator ("" for a bare name), and
// the name.
std::pair<std::string, std::string> splitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {"", path};
    }
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::atomic<unsigned> temporaryCount{0};

// Creates ".NAME.PID-N.part" beside the table, exclusively and never through
// a link, and notes it as pending; a name already taken is passed over.
// Returns the descriptor and fills in the name, or -1 with errno set.
int createTemporary(const std::string& path, std::string& temporaryPath) {
    const auto [directory, name] = splitPath(path);
    const auto tick = static_cast<unsigned long>(
        std::chrono::steady_clock::now().time_since_epoch().count() & 0xffffff);
    int error = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = directory + "." + name + "." + std::to_string(getpid()) + "-" +
                        std::to_string(temporaryCount++) + "-" + std::to_string(tick) + ".part";
        // Noted before it exists, so that a fatal signal at any moment after
        // the file appears removes it.
        notePendingTableFile(temporaryPath.c_str());
        const int fd =
            open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return fd;
        }
        error = errno;
        forgetPendingTableFile(temporaryPath.c_str());
        if (error != EEXIST) {
            break;
        }
    }
    temporaryPath.clear();
    errno = error;
    return -1;
}

}  // namespace

TableFooter defaultTableFooter() {
    return {std::string(programName) + " " + std::string(programVersion) +
                ", positions from VSOP87 and an analytical satellite theory.",
            "Delta T from the built-in table and formulas; see KOV3.DOC.",
            "VSOP87, analytical theory, built-in Delta T"};
}

TableFile::TableFile(std::string path, TableFooter footer)
    : path_(std::move(path)), footer_(std::move(footer)) {
    if (path_ == standardOutputName || path_ == standardOutputDevice) {
        // A descriptor of its own, so that closing the table leaves standard
        // output open for the program's other output.
        const int fd = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
        file_ = fd < 0 ? nullptr : fdopen(fd, "wb");
        if (file_ == nullptr) {
            if (fd >= 0) {
                ::close(fd);
            }
            fail("create", errno);
        }
        return;
    }
    struct stat found {};
    mode_t previousMode = 0;
    if (lstat(path_.c_str(), &found) == 0) {
        if (const char* what = notARegularFile(found.st_mode)) {
            throw TableFileError("cannot create the table file " + path_ + ": " + what +
                                 "; nothing was written");
        }
        replacesExisting_ = true;
        previousMode = found.st_mode & 07777;
    } else if (errno != ENOENT) {
        fail("create", errno);
    }
    const int fd = createTemporary(path_, temporaryPath_);
    if (fd < 0) {
        fail("create", errno);
    }
    if (replacesExisting_) {
        // The new table keeps the access rights of the one it replaces.
        fchmod(fd, previousMode);
    }
    file_ = fdopen(fd, "wb");
    if (file_ == nullptr) {
        const int error = errno;
        ::close(fd);
        fail("create", error);
    }
}

TableFile::~TableFile() { discardTemporary(); }

void TableFile::discardTemporary() {
    if (file_ != nullptr) {
        std::fclose(std::exchange(file_, nullptr));
    }
    if (!temporaryPath_.empty()) {
        unlink(temporaryPath_.c_str());
        forgetPendingTableFile(temporaryPath_.c_str());
        temporaryPath_.clear();
    }
}

void TableFile::writeTableHeader(int month, int year, int day) {
    const std::string title = titleLine(month, year);
    writeLine("");
    writeLine(title);
    writeLine("");
    writeLine("KEY:");
    writeLine("");
    for (const std::string_view line : keyBoxLines) {
        writeLine(line);
    }
    for (const std::string_view line : descriptionLines) {
        writeLine(line);
    }
    writeLine(title);
    writeLine("");
    writeDayLine(month, day);
}

void TableFile::writeDayLine(int month, int day) { writeLine(dayLine(month, day)); }

void TableFile::writeEventLine(int hour, int minute, int satellite, EventKind kind) {
    writeLine(eventLine(hour, minute, satellite, kind));
}

void TableFile::writeTableFooter() {
    for (const std::string_view line : footerLines) {
        writeLine(line);
    }
    writeLine(footer_.programLine);
    writeLine(footer_.deltaTLine);
}

void TableFile::close() {
    if (file_ == nullptr) {
        return;
    }
    errno = 0;
    if (std::fflush(file_) != 0 || std::ferror(file_) != 0) {
        fail("write", errno);
    }
    // On the disk before it takes the table's name: a crash after the rename
    // must not leave an empty table in place of the previous one.
    if (!temporaryPath_.empty() && fsync(fileno(file_)) != 0 && errno != EINVAL && errno != EROFS) {
        fail("write", errno);
    }
    std::FILE* file = std::exchange(file_, nullptr);
    if (std::fclose(file) != 0) {
        fail("write", errno);
    }
    if (temporaryPath_.empty()) {
        return;  // standard output
    }
    if (std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
        fail("write", errno);
    }
    forgetPendingTableFile(temporaryPath_.c_str());
    temporaryPath_.clear();
}

void TableFile::writeLine(std::string_view line) {
    if (!sevenBitAscii(line)) {
        throw std::invalid_argument("table file " + path_ + ": line \"" + std::string(line) +
                                    "\" is not 7-bit ASCII");
    }
    if (file_ == nullptr) {
        throw TableFileError("table file " + path_ + " was written after it was closed");
    }
    errno = 0;
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fwrite(lineEnd.data(), 1, lineEnd.size(), file_);
    if (std::ferror(file_) != 0) {
        fail("write", errno);
    }
}

void TableFile::fail(const char* action, int error) {
    const std::string reason = error != 0 ? std::strerror(error) : "the system reported a failure";
    discardTemporary();
    throw TableFileError("cannot " + std::string(action) + " the table file " + path_ + ": " +
                         reason);
}

}  // namespace vantrel
