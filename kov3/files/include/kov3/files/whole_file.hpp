// SPDX-License-Identifier: GPL-3.0-or-later
// A file written whole: to standard output, or to a temporary file beside it
// that takes the file's name only once it is written and closed.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vantrel {

// The file could not be written. what() names the path and the reason;
// reason() is the reason alone.
class WholeFileError : public std::runtime_error {
  public:
    WholeFileError(const std::string& path, const std::string& reason)
        : std::runtime_error("cannot write " + path + ": " + reason), reason_(reason) {}
    const std::string& reason() const { return reason_; }

  private:
    std::string reason_;
};

// Given a path ("-" for standard output) and the file's bytes. Writes them to
// a new temporary file beside path (created exclusively, with the mode a new
// file gets, never through a link), flushes it to the disk and renames it to
// path, so that a failed write leaves no file and any earlier file of that
// name as it was; a link at path is replaced, not followed. Throws
// WholeFileError naming the path and the reason, also when path is a
// directory.
void writeWholeFile(const std::string& path, std::string_view bytes);

}  // namespace vantrel
