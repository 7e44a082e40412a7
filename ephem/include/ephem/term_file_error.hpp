// SPDX-License-Identifier: GPL-3.0-or-later
// The error of the planetary term files, raised by the record reader and the
// term store.
#pragma once

#include <stdexcept>

namespace vantrel {

// A term file that is missing, unreadable, too short or breaks the layout.
class TermFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace vantrel
