// SPDX-License-Identifier: GPL-3.0-or-later
// A pipe holding given bytes, to stand for piped answers in console tests.
#pragma once

#include <unistd.h>
#include <string>

namespace vantrel {

class FilledPipe {
  public:
    // The read end holds text; the write end is closed, so the reader meets
    // end of input after it.
    explicit FilledPipe(const std::string& text) {
        if (pipe(ends_) != 0) {
            ends_[0] = ends_[1] = -1;
            return;
        }
        if (::write(ends_[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            ::close(ends_[0]);
            ends_[0] = -1;
        }
        ::close(ends_[1]);
    }
    ~FilledPipe() {
        if (ends_[0] >= 0) {
            ::close(ends_[0]);
        }
    }
    FilledPipe(const FilledPipe&) = delete;
    FilledPipe& operator=(const FilledPipe&) = delete;

    int readEnd() const { return ends_[0]; }

  private:
    int ends_[2];
};

}  // namespace vantrel
