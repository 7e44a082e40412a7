// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed-length record files on POSIX descriptors: one open and examination,
// then consecutive reads from the position set (pread, so that positioning
// costs no call of its own).
#include "ephem/record_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "ephem/term_file_error.hpp"

namespace vantrel {

namespace {

std::string systemReason(int error) { return std::strerror(error); }

}  // namespace

RecordFile::RecordFile(std::string path, std::size_t recordLength, std::string purpose)
    : path_(std::move(path)), recordLength_(recordLength), purpose_(std::move(purpose)) {
    // Without blocking: a FIFO or a device in the file's place is refused
    // below instead of holding the open until a writer comes.
    descriptor_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor_ < 0) {
        throw TermFileError(path_ + ": cannot be opened " + purpose_ + ": " + systemReason(errno));
    }
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) {
        const int error = errno;
        ::close(descriptor_);
        throw TermFileError(path_ + ": cannot be examined " + purpose_ + ": " +
                            systemReason(error));
    }
    if (S_ISDIR(status.st_mode)) {
        ::close(descriptor_);
        throw TermFileError(path_ + ": is a directory, not a term file, " + purpose_);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor_);
        throw TermFileError(path_ + ": is a device, FIFO or socket, not a regular file, " +
                            purpose_);
    }
    recordCount_ = static_cast<long>(status.st_size / static_cast<off_t>(recordLength_));
}

RecordFile::~RecordFile() { ::close(descriptor_); }

void RecordFile::positionAt(long n) {
    position_ = static_cast<off_t>(n - 1) * static_cast<off_t>(recordLength_);
}

void RecordFile::readNext(unsigned char* buffer, std::size_t count) {
    std::size_t wanted = count * recordLength_;
    while (wanted > 0) {
        const ssize_t got = ::pread(descriptor_, buffer, wanted, position_);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw TermFileError(path_ + ": cannot be read " + purpose_ + ": " +
                                systemReason(errno));
        }
        if (got == 0) {
            throw TermFileError(path_ + ": ended before the records it was to hold " + purpose_);
        }
        buffer += got;
        position_ += got;
        wanted -= static_cast<std::size_t>(got);
    }
}

}  // namespace vantrel
