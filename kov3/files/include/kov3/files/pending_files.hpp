// SPDX-License-Identifier: GPL-3.0-or-later
// The temporary output files that stand under a name of their own, kept
// where a fatal signal or exit() can still remove them: the process may end
// before the writer's destructor runs. There is no limit on how many are
// noted at once (a catalogue writes one table per worker).
#pragma once

#include <string>

namespace vantrel {

namespace pending_files_detail {
struct Entry;
}

// A temporary file's name, noted from construction (before the file is
// created) until forget() or destruction. Forgetting does not remove the file.
class PendingFileName {
  public:
    PendingFileName() = default;
    explicit PendingFileName(const std::string& path);
    ~PendingFileName() { forget(); }
    PendingFileName(PendingFileName&& other) noexcept;
    PendingFileName& operator=(PendingFileName&& other) noexcept;
    PendingFileName(const PendingFileName&) = delete;
    PendingFileName& operator=(const PendingFileName&) = delete;

    void forget();

  private:
    pending_files_detail::Entry* entry_ = nullptr;
};

// Removes every noted file with unlink(); each stays noted (as removed) until
// its owner forgets it.
// Async-signal-safe: for the handlers of fatal signals and for exit().
// Notes: entries are reused once forgotten and never freed, so a handler that
// interrupts any thread reads only whole, published names.
void removePendingFiles();

}  // namespace vantrel
