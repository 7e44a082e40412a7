// SPDX-License-Identifier: GPL-3.0-or-later
// The one writer of the program's files: what it refuses at a name, the
// access rights it keeps, the longest names, the temporary files a fatal
// signal removes and the left-overs of a killed run.
#include "kov3/files/output_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "kov3/files/pending_files.hpp"
#include "kov3/files/temporary_names.hpp"
#include "kov3/test_support/scratch_directory.hpp"
#include "kov3/test_support/test_files.hpp"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::readFile;

std::set<std::string> names(const fs::path& directory) {
    std::set<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        found.insert(entry.path().filename().string());
    }
    return found;
}

mode_t accessRights(const fs::path& file) {
    struct stat found {};
    EXPECT_EQ(lstat(file.c_str(), &found), 0) << file;
    return found.st_mode & 07777;
}

// Both kinds of temporary file, for the behaviours that must not depend on
// which one the file system allows.
constexpr TemporaryKind kinds[] = {TemporaryKind::unnamedWherePossible, TemporaryKind::named};

const char* kindName(TemporaryKind kind) {
    return kind == TemporaryKind::named ? "named temporary" : "unnamed temporary";
}

void bindSocket(const fs::path& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

// Whatever is not a regular file at the name is refused by the early check
// and by the writer, before anything is written, and is left as it was.
TEST(OutputFile, WhatIsNotARegularFileAtTheNameIsRefusedUntouched) {
    ScratchDirectory work;
    const fs::path file = work.path() / "out.txt";
    const fs::path precious = work.path() / "precious.txt";
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* reason;
    };
    const Case cases[] = {
        {"a link to a file", [&] { fs::create_symlink(precious, file); }, "symbolic link"},
        {"a dangling link", [&] { fs::create_symlink(work.path() / "new.txt", file); },
         "symbolic link"},
        {"a link to a device", [&] { fs::create_symlink("/dev/null", file); }, "symbolic link"},
        {"a directory", [&] { fs::create_directory(file); }, "it is a directory"},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "FIFO"},
        {"a socket", [&] { bindSocket(file); }, "socket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file);
        std::ofstream(precious) << "keep me\n";
        c.prepare();
        const std::set<std::string> before = names(work.path());
        for (const int attempt : {0, 1, 2}) {
            try {
                if (attempt == 0) {
                    checkOutputDestination(file.string());
                } else {
                    writeWholeFile(file.string(), "new\n", kinds[attempt - 1]);
                }
                ADD_FAILURE() << "attempt " << attempt << " accepted it";
            } catch (const OutputFileError& error) {
                EXPECT_EQ(error.stage(), OutputFileError::Stage::refused);
                EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos);
                EXPECT_NE(error.reason().find(c.reason), std::string::npos) << error.reason();
            }
        }
        EXPECT_EQ(readFile(precious), "keep me\n");
        EXPECT_EQ(names(work.path()), before) << "nothing made, nothing removed";
    }
    // A device named directly (as root, writing it would have replaced it).
    EXPECT_THROW(checkOutputDestination("/dev/full"), OutputFileError);
    // A name that cannot be made: its directory is missing, or it names none.
    const std::string missing = (work.path() / "no" / "such" / "out.txt").string();
    try {
        checkOutputDestination(missing);
        ADD_FAILURE() << "a missing directory accepted";
    } catch (const OutputFileError& error) {
        EXPECT_EQ(error.stage(), OutputFileError::Stage::create);
        EXPECT_EQ(std::string(error.what()),
                  "cannot write " + missing + ": No such file or directory");
    }
    EXPECT_THROW(checkOutputDestination(work.prefix()), OutputFileError);
    // Standard output under either name.
    EXPECT_NO_THROW(checkOutputDestination("-"));
    EXPECT_NO_THROW(checkOutputDestination("/dev/stdout"));
}

// A file that replaces another keeps its access rights; a new one gets those
// of a new file; an uncommitted one leaves the previous file as it was.
TEST(OutputFile, AReplacedFileKeepsItsModeAndStaysUntilTheNewOneIsComplete) {
    for (const TemporaryKind kind : kinds) {
        SCOPED_TRACE(kindName(kind));
        ScratchDirectory work;
        const fs::path file = work.path() / "list.txt";
        std::ofstream(file) << "site and coordinates\n";
        ASSERT_EQ(chmod(file.c_str(), 0600), 0);
        {
            OutputFile output(file.string(), kind);
            EXPECT_TRUE(output.replacesExisting());
            output.write("half");
            EXPECT_EQ(readFile(file), "site and coordinates\n") << "while it is written";
        }
        EXPECT_EQ(readFile(file), "site and coordinates\n") << "not committed";
        EXPECT_EQ(names(work.path()), std::set<std::string>{"list.txt"});
        writeWholeFile(file.string(), "new list\n", kind);
        EXPECT_EQ(readFile(file), "new list\n");
        EXPECT_EQ(accessRights(file), 0600U);
        ASSERT_EQ(chmod(file.c_str(), 0640), 0);
        writeWholeFile(file.string(), "again\n", kind);
        EXPECT_EQ(accessRights(file), 0640U);

        const mode_t mask = umask(022);
        const fs::path fresh = work.path() / "fresh.txt";
        writeWholeFile(fresh.string(), std::string(100000, 'x'), kind);
        umask(mask);
        EXPECT_EQ(accessRights(fresh), 0644U);
        EXPECT_EQ(fs::file_size(fresh), 100000U);
        EXPECT_EQ(names(work.path()), (std::set<std::string>{"list.txt", "fresh.txt"}));
    }
}

// The temporary name does not grow with the file's name: the longest legal
// names are written and replaced.
TEST(OutputFile, TheLongestNamesAreWrittenAndReplaced) {
    ScratchDirectory work;
    for (const TemporaryKind kind : kinds) {
        for (const std::size_t length : {244U, 250U, 255U}) {
            SCOPED_TRACE(std::string(kindName(kind)) + ", " + std::to_string(length));
            const fs::path file = work.path() / (std::string(length - 4, 'n') + ".txt");
            writeWholeFile(file.string(), "first\n", kind);
            writeWholeFile(file.string(), "second\n", kind);
            EXPECT_EQ(readFile(file), "second\n");
            fs::remove(file);
        }
    }
    EXPECT_TRUE(names(work.path()).empty());
}

// A child process with many named temporary files open ends by SIGABRT, as
// from a failed assertion: the cleanup its handler runs removes every one,
// and the files they were to replace stay as they were.
TEST(PendingFiles, AFatalSignalRemovesEveryNamedTemporary) {
    ScratchDirectory work;
    constexpr int fileCount = 40;
    for (int k = 0; k < fileCount; ++k) {
        std::ofstream(work.path() / ("t" + std::to_string(k))) << "previous";
    }
    const pid_t child = fork();
    if (child == 0) {
        struct sigaction cleanup {};
        cleanup.sa_handler = [](int signalNumber) {
            removePendingFiles();
            signal(signalNumber, SIG_DFL);
            raise(signalNumber);
        };
        sigaction(SIGABRT, &cleanup, nullptr);
        std::vector<std::unique_ptr<OutputFile>> files;
        for (int k = 0; k < fileCount; ++k) {
            files.push_back(std::make_unique<OutputFile>(
                (work.path() / ("t" + std::to_string(k))).string(), TemporaryKind::named));
            files.back()->write("part");
        }
        std::abort();
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    EXPECT_EQ(names(work.path()).size(), static_cast<std::size_t>(fileCount));
    EXPECT_EQ(readFile(work.path() / "t0"), "previous");
}

// Any number of temporary files noted at once, from several threads, are all
// removed by the cleanup of a fatal signal; forgotten ones are not touched.
TEST(PendingFiles, EveryNotedFileIsRemovedWhateverTheirNumber) {
    ScratchDirectory work;
    constexpr int threads = 8;
    constexpr int filesPerThread = 12;
    std::vector<std::vector<PendingFileName>> noted(threads);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            for (int k = 0; k < filesPerThread; ++k) {
                const fs::path file =
                    work.path() / (std::to_string(t) + "-" + std::string(k * 20, 'p'));
                noted[t].emplace_back(file.string());
                std::ofstream(file) << "part";
            }
        });
    }
    for (std::thread& thread : pool) {
        thread.join();
    }
    const fs::path kept = work.path() / "kept";
    {
        PendingFileName forgotten(kept.string());
        std::ofstream(kept) << "complete";
    }
    ASSERT_EQ(names(work.path()).size(), threads * filesPerThread + 1U);
    removePendingFiles();
    EXPECT_EQ(names(work.path()), std::set<std::string>{"kept"});
}

// A temporary file a killed run left is recognised by its name, its owner,
// its age and the absence of a writer's lock, and removed when a file is next
// written in its directory; anything else is left alone.
TEST(TemporaryNames, ALeftOverTemporaryIsRemovedAndNothingElse) {
    ScratchDirectory work;
    const auto make = [&](const std::string& name, bool old) {
        const fs::path file = work.path() / name;
        std::ofstream(file) << "part";
        if (old) {
            fs::last_write_time(
                file, fs::last_write_time(file) - std::chrono::seconds(leftoverAgeSeconds + 60));
        }
        return file;
    };
    make(".kov3-4242-7.part", true);
    make(".Mar1998.KOV.4242-0-123456.part", true);
    make(".kov3-4242-8.part", false);  // just made by a writer that is to lock it
    const fs::path locked = make(".kov3-4242-9.part", true);
    make(".notes.part", true);        // not a name of ours
    make("kov3-4242-10.part", true);  // not hidden
    fs::create_symlink("/dev/null", work.path() / ".kov3-4242-11.part");
    const int writer = open(locked.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(writer, LOCK_EX), 0);

    writeWholeFile((work.path() / "list.txt").string(), "list\n");
    close(writer);
    EXPECT_EQ(names(work.path()),
              (std::set<std::string>{".kov3-4242-8.part", ".kov3-4242-9.part", ".notes.part",
                                     "kov3-4242-10.part", ".kov3-4242-11.part", "list.txt"}));

    for (const char* name : {".kov3-1-2.part", ".A.1-2-3.part"}) {
        EXPECT_TRUE(isTemporaryFileName(name)) << name;
    }
    for (const char* name : {".kov3-1.part", ".kov3-1-2-3.part", ".kov3--2.part", ".A.1-2.part",
                             "..1-2-3.part", ".kov3-1-2.partial"}) {
        EXPECT_FALSE(isTemporaryFileName(name)) << name;
    }
    EXPECT_TRUE(isTemporaryFileName(temporaryFileName()));
}

}  // namespace
}  // namespace vantrel
