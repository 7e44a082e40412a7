// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/states/loaded_sweep_terms.hpp"

#include <mutex>

#include <sys/stat.h>

namespace vantrel {
namespace {

// Keeps the contents of one term store for the whole process, so that another store can be filled
// by copying it. A caller stamps the directory's index and term files, then offers a store to be
// kept or asks for a copy under that stamp. A copy is given only where directory and stamp both
// equal the kept ones, and one mutex covers keeping and copying.
std::optional<TermFileStamp> fileStamp(const std::string& path) {
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file passes; a missing file or a
    // directory gives no stamp.
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    // Device and inode tell a replaced file from the old one, and the change time moves even where
    // the modification time has been set back.
    return TermFileStamp{status.st_dev,         status.st_ino,          status.st_size,
                         status.st_mtim.tv_sec, status.st_mtim.tv_nsec, status.st_ctim.tv_sec,
                         status.st_ctim.tv_nsec};
}

// The one store kept, with where and from what it was loaded.
struct KeptTerms {
    std::mutex mutex;
    bool held = false;
    std::string directory;
    TermFilesStamp stamp;
    TermStore terms{[](const std::string&) {}};
};

// Never destroyed: a source still being opened at exit may be using it.
KeptTerms& keptTerms() {
    static KeptTerms* const kept = new KeptTerms;
    return *kept;
}

}  // namespace

std::optional<TermFilesStamp> termFilesStamp(const std::string& directory) {
    const std::optional<TermFileStamp> index = fileStamp(directory + TermStore::indexFileName);
    const std::optional<TermFileStamp> terms = fileStamp(directory + TermStore::termFileName);
    if (!index || !terms) {
        return std::nullopt;
    }
    return TermFilesStamp{*index, *terms};
}

void keepLoadedSweepTerms(const std::string& directory, const TermFilesStamp& stamp,
                          const TermStore& terms) {
    if (terms.termCounter() > TermStore::capacity) {
        // What was kept before stays in place.
        return;
    }
    KeptTerms& kept = keptTerms();
    const std::lock_guard lock(kept.mutex);
    kept.terms.copyContentsFrom(terms);
    kept.directory = directory;
    kept.stamp = stamp;
    // Set last, so that a first copy that throws leaves nothing marked as held.
    kept.held = true;
}

bool copyLoadedSweepTerms(const std::string& directory, const TermFilesStamp& stamp,
                          TermStore& terms) {
    KeptTerms& kept = keptTerms();
    const std::lock_guard lock(kept.mutex);
    // Directories are compared as text, so another spelling of the same path is a miss; terms is
    // then left untouched.
    if (!kept.held || kept.directory != directory || !(kept.stamp == stamp)) {
        return false;
    }
    terms.copyContentsFrom(kept.terms);
    return true;
}

}  // namespace vantrel
