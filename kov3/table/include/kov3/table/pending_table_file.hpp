// SPDX-License-Identifier: GPL-3.0-or-later
// The temporary files of the tables being written, kept where a fatal signal
// or exit() can still remove them: the process may end before a TableFile's
// destructor runs.
#pragma once

namespace vantrel {

// Notes a temporary table file that is being written. Returns false when the
// path is too long or every slot is taken; the file is then removed only by
// its TableFile.
bool notePendingTableFile(const char* path);

// Forgets a temporary table file that was renamed or removed.
void forgetPendingTableFile(const char* path);

// Removes every noted temporary table file with unlink() and forgets it.
// Async-signal-safe: for the handlers of fatal signals and for exit().
void removePendingTableFiles();

}  // namespace vantrel
