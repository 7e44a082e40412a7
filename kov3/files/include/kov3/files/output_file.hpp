// SPDX-License-Identifier: GPL-3.0-or-later
// The one writer of every file the program writes: the tables, the lists,
// the pictures and the mutual events.
//
// A file is written whole to a temporary file in its directory and takes its
// name only when commit() is reached, so a reader of the name sees the
// previous file or the complete new one, and a failed, stopped or killed run
// leaves the previous file as it was. Where the kernel and the file system
// offer it (Linux O_TMPFILE), the temporary file has no name while it is
// written and cannot outlive the process; commit() links it in place, or,
// when a file of that name already stands there, links it under a short
// temporary name and renames that over the name, the one atomic way to
// replace a name. Otherwise the temporary file is created under a short
// temporary name (temporary_names.hpp), exclusively and never through a
// link, and renamed into place. While it has a name it is noted for removal
// by a fatal signal or exit() (pending_files.hpp) and locked, so that a later
// run can tell a left-over one from one being written and remove it.
//
// Whatever stands at the name other than a regular file (a symbolic link,
// dangling or not, a directory, a FIFO, a socket, a device) is refused
// before anything is written. A file that replaces another keeps its access
// rights (a file of mode 600 stays 600). "-" and "/dev/stdout" name standard
// output, which is written as the bytes come, with no temporary file.
#pragma once

#include <sys/types.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "kov3/files/pending_files.hpp"

namespace vantrel {

// A file could not be written. what() names the path and the reason; the
// parts are there for callers that word their own message.
class OutputFileError : public std::runtime_error {
  public:
    // What failed: the destination was refused before anything was written,
    // the file could not be created, or a write, flush or rename failed.
    enum class Stage { refused, create, write };

    OutputFileError(Stage stage, const std::string& path, const std::string& reason);
    Stage stage() const { return stage_; }
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

  private:
    Stage stage_;
    std::string path_;
    std::string reason_;
};

// True for the names of standard output: "-" and "/dev/stdout".
bool isStandardOutputName(std::string_view path);

// Given a destination. Returns when it can be written: standard output, a
// regular file, or no file in an existing directory this process may write
// in. Throws OutputFileError (Stage::refused for what stands at the name,
// Stage::create for its directory) naming the path and what is wrong. For a
// product to call before it computes anything.
void checkOutputDestination(const std::string& path);

// The kind of temporary file: one without a name where the system offers it,
// or always one with a short name of its own.
enum class TemporaryKind { unnamedWherePossible, named };

class OutputFile {
  public:
    // Checks the destination (checkOutputDestination) and creates the
    // temporary file. Throws OutputFileError.
    explicit OutputFile(std::string path, TemporaryKind kind = TemporaryKind::unnamedWherePossible);
    // Discards the temporary file unless commit() was reached; the previous
    // file, if any, is left as it was.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Appends bytes. Throws OutputFileError (Stage::write) when a write
    // fails; the temporary file is discarded then.
    void write(std::string_view bytes);
    // Writes what is held, flushes the file to the disk and puts it in place.
    // Throws OutputFileError (Stage::write); the temporary file is discarded
    // then. Does nothing once done.
    void commit();
    // Writes what is held and flushes the file to the disk without putting
    // it in place, so that a later commit() with nothing written since only
    // names it; standard output is only written. The same errors as commit().
    void sync();

    const std::string& path() const { return path_; }
    bool toStandardOutput() const { return standardOutput_; }
    // True when a regular file stood at the name when this one was opened.
    bool replacesExisting() const { return replacesExisting_; }

  private:
    void createTemporary(TemporaryKind kind, mode_t previousMode);
    void flushHeld();
    void putInPlace();
    void linkUnderTemporaryName(std::string& temporary);
    [[noreturn]] void fail(int error);
    void discard();

    std::string path_;
    std::string directory_;  // with its separator; "" for the working directory
    bool standardOutput_ = false;
    bool replacesExisting_ = false;
    bool anonymous_ = false;  // O_TMPFILE: no name until commit()
    bool synced_ = false;     // on the disk as it stands (sync(), nothing written since)
    int descriptor_ = -1;
    std::string held_;
    std::string temporaryPath_;  // the temporary file's name while it has one
    PendingFileName pending_;
};

// Given a path ("-" or "/dev/stdout" for standard output) and the file's
// bytes: an OutputFile written and committed. Throws OutputFileError.
void writeWholeFile(const std::string& path, std::string_view bytes,
                    TemporaryKind kind = TemporaryKind::unnamedWherePossible);

}  // namespace vantrel
