// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the writer's temporary files and the removal of those a
// killed process left behind.
//
// A temporary file that has a name of its own is ".kov3-PID-N.part" in the
// directory of the file it becomes: short, so that any legal name can be
// written, and hidden. Its writer holds an exclusive flock() on it for as
// long as it exists; the kernel lets go of the lock when the process ends,
// however it ends.
#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// A fresh temporary name for this process: ".kov3-PID-N.part".
std::string temporaryFileName();

// True for the names temporaryFileName gives, and for those of the table's
// earlier writer (".NAME.PID-N-TICK.part").
bool isTemporaryFileName(std::string_view name);

// Given a directory ("" for the working directory). Removes, once per
// directory and process, each left-over temporary file in it: a name that
// isTemporaryFileName, a regular file of this user, unchanged for
// leftoverAgeSeconds, and not locked by a writer. Anything else, and any
// failure to look, is left alone.
// Notes: the age keeps a file that another writer has just created and not
// yet locked; a lock held by a process on another host of a network file
// system is seen where the file system passes flock() on.
void removeLeftoverTemporaries(const std::string& directory);

inline constexpr long leftoverAgeSeconds = 600;

}  // namespace vantrel
