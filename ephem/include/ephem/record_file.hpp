// SPDX-License-Identifier: GPL-3.0-or-later
// A read-only file of fixed-length records numbered from 1, as the planetary
// term files are: open, position at a record, read the next records, close.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "ephem/term_file_error.hpp"

namespace vantrel {

class RecordFile {
  public:
    // Opens path for reading records of recordLength bytes. purpose finishes
    // the error messages ("to load Jupiter's terms"). Throws TermFileError
    // naming the path when the file cannot be opened or examined, or is not a
    // regular file; the open never blocks.
    RecordFile(std::string path, std::size_t recordLength, std::string purpose);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    const std::string& path() const { return path_; }
    // Whole records the file holds; a trailing partial record is not counted.
    long recordCount() const { return recordCount_; }
    // Positions at record n (1 = the first), so that the next read starts there.
    void positionAt(long n);
    // Reads the next count records into buffer (count * recordLength bytes).
    // Throws TermFileError naming the path when they cannot all be read.
    void readNext(unsigned char* buffer, std::size_t count);

  private:
    std::string path_;
    std::size_t recordLength_;
    std::string purpose_;
    int descriptor_ = -1;
    long recordCount_ = 0;
    off_t position_ = 0;  // byte offset of the next read
};

}  // namespace vantrel
