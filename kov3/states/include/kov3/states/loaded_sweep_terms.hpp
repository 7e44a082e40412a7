// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep's terms as last loaded and checked from a directory, kept for the
// other sources of the same run (the second refinement, Jupiter and the Sun),
// which then copy them in place of reading and checking the files again.
#pragma once

#include <optional>
#include <string>

#include <sys/types.h>

#include "ephem/term_store.hpp"

namespace vantrel {

// What names one version of a term file: the file, its size and the times of
// its last change of contents and of status. Any write or replacement of the
// file changes its status time.
struct TermFileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
    long long changedSeconds = 0;
    long changedNanoseconds = 0;
    bool operator==(const TermFileStamp&) const = default;
};

// The stamps of directory + TermStore::indexFileName and termFileName.
struct TermFilesStamp {
    TermFileStamp index;
    TermFileStamp terms;
    bool operator==(const TermFilesStamp&) const = default;
};

// The two files' stamps now; nullopt where either is not a regular file that
// can be looked at (the load then reports what is wrong).
std::optional<TermFilesStamp> termFilesStamp(const std::string& directory);

// Given the directory and the files' stamps taken before the store was
// loaded from them, keeps a copy of the store, which the caller has loaded
// with Jupiter's and then the Earth's terms and checked, in place of any
// kept before. A store that met its capacity is not kept (it reported it).
void keepLoadedSweepTerms(const std::string& directory, const TermFilesStamp& stamp,
                          const TermStore& terms);

// Copies the kept store's contents into terms (its sink unchanged) where it
// was loaded from the same directory with the same stamps; false, terms
// untouched, otherwise. Safe to call from any thread.
bool copyLoadedSweepTerms(const std::string& directory, const TermFilesStamp& stamp,
                          TermStore& terms);

}  // namespace vantrel
