// SPDX-License-Identifier: GPL-3.0-or-later
// A product of the program written whole: to standard output, or to a file
// that appears only when it is complete.
#pragma once

#include <stdexcept>
#include <string>

namespace vantrel {

// The output could not be written; the message names the file and why.
class OutputFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes the text to standard output for path "-", else to a temporary file
// beside path that is renamed to path once written and closed, so that a
// failed write leaves no file and any earlier file of that name as it was.
// Throws OutputFileError naming the path and the reason.
void writeOutputFile(const std::string& path, const std::string& text);

}  // namespace vantrel
