// SPDX-License-Identifier: GPL-3.0-or-later
// Where the products write, with the real program run as a child process in
// a scratch directory: what stands at an output's name is refused before any
// work for every product, a replaced file keeps its mode, "-" is standard
// output, and a catalogue ended by a fatal signal or SIGKILL leaves no
// temporary file.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "kov3/test_support/scratch_directory.hpp"
#include "kov3/test_support/test_files.hpp"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::readFile;

const fs::path program = KOV3_PROGRAM;
constexpr auto runLimit = std::chrono::seconds(120);

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// A kov3 child in a directory of its own, its output and errors in files
// beside that directory.
class ChildRun {
  public:
    ChildRun(const fs::path& work, const fs::path& logs, const std::vector<std::string>& arguments,
             const std::string& threads = "1")
        : out_(logs / "out"), err_(logs / "err") {
        std::vector<std::string> text{program.string()};
        text.insert(text.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& a : text) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        // The worker count, and the sanitizers' settings where the tests run
        // under them (the pictures' library keeps allocations to the end).
        std::vector<std::string> variables{"VANTREL_THREADS=" + threads};
        for (const char* name : {"LSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
            if (const char* value = std::getenv(name)) {
                variables.push_back(std::string(name) + "=" + value);
            }
        }
        std::vector<char*> environment;
        for (std::string& variable : variables) {
            environment.push_back(variable.data());
        }
        environment.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            const int out = open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int none = open("/dev/null", O_RDONLY);
            if (chdir(work.c_str()) != 0 || out < 0 || err < 0 || none < 0) {
                _exit(126);
            }
            dup2(none, STDIN_FILENO);
            dup2(out, STDOUT_FILENO);
            dup2(err, STDERR_FILENO);
            execve(argv[0], argv.data(), environment.data());
            _exit(127);
        }
    }
    ~ChildRun() {
        if (!ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    pid_t pid() const { return pid_; }

    // The status as a shell gives it (128 + n for a signal), or -1 after
    // killing a child that hung.
    int finish() {
        const auto deadline = std::chrono::steady_clock::now() + runLimit;
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                ended_ = true;
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::string output() const { return readFile(out_); }
    std::string errors() const { return readFile(err_); }

  private:
    fs::path out_;
    fs::path err_;
    pid_t pid_ = -1;
    bool ended_ = false;
};

// A product and the arguments that write it to a name.
struct Product {
    const char* name;
    const char* file;
    std::function<std::vector<std::string>(const std::string& file)> arguments;
    bool built;
};

#ifdef KOV3_PICTURES_BUILT
constexpr bool picturesBuilt = true;
#else
constexpr bool picturesBuilt = false;
#endif
#ifdef KOV3_MUTUAL_BUILT
constexpr bool mutualBuilt = true;
#else
constexpr bool mutualBuilt = false;
#endif

const Product products[] = {
    {"the table", "Mar1998.KOV",
     [](const std::string& f) {
         return std::vector<std::string>{"--month", "3", "--year", "1998", "-o", f};
     },
     true},
    {"the list", "list.txt",
     [](const std::string& f) {
         return std::vector<std::string>{"--month", "3", "--year", "1998", "--list", "-o", f};
     },
     true},
    {"the chart", "month.svg",
     [](const std::string& f) {
         return std::vector<std::string>{"--month", "3", "--year", "1998", "--chart", f};
     },
     picturesBuilt},
    {"the view", "view.svg",
     [](const std::string& f) {
         return std::vector<std::string>{"--view-at", "2026-12-24T18:00Z", "--chart", f};
     },
     picturesBuilt},
    {"the mutual events", "mutual.txt",
     [](const std::string& f) {
         return std::vector<std::string>{"--mutual", "--from", "2026-12-24", "--to", "2026-12-25",
                                         "-o",       f};
     },
     mutualBuilt},
};

class OutputDestinationsTest : public ::testing::Test {
  protected:
    ScratchDirectory work;
    ScratchDirectory logs;

    std::vector<std::string> namesIn(const fs::path& directory) const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

// A link, a dangling link, a FIFO or a directory at a product's name: status
// 1 with one line naming the file and what stands there, and it stays as it
// was. (A directory given to the table is where the table goes.)
TEST_F(OutputDestinationsTest, WhatIsNotARegularFileIsRefusedBeforeAnyWork) {
    const fs::path precious = work.path() / "precious.txt";
    struct Destination {
        const char* what;
        std::function<void(const fs::path& file)> prepare;
        const char* reason;
        bool forTheTable;
    };
    const Destination destinations[] = {
        {"a link to a file", [&](const fs::path& f) { fs::create_symlink(precious, f); },
         "symbolic link", true},
        {"a dangling link", [&](const fs::path& f) { fs::create_symlink(work.path() / "new", f); },
         "symbolic link", true},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "FIFO", true},
        {"a directory", [](const fs::path& f) { fs::create_directory(f); }, "it is a directory",
         false},
    };
    for (const Product& product : products) {
        if (!product.built) {
            continue;
        }
        for (const Destination& destination : destinations) {
            if (std::string_view(product.name) == "the table" && !destination.forTheTable) {
                continue;
            }
            SCOPED_TRACE(std::string(product.name) + ", " + destination.what);
            const fs::path file = work.path() / product.file;
            fs::remove_all(file);
            std::ofstream(precious) << "keep me\n";
            destination.prepare(file);
            const fs::file_type type = fs::symlink_status(file).type();
            const std::vector<std::string> before = namesIn(work.path());
            ChildRun run(work.path(), logs.path(), product.arguments(product.file));
            EXPECT_EQ(run.finish(), 1);
            const std::string errors = run.errors();
            EXPECT_TRUE(contains(errors, product.file)) << errors;
            EXPECT_TRUE(contains(errors, destination.reason)) << errors;
            EXPECT_TRUE(contains(errors, "nothing was written")) << errors;
            EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
            EXPECT_EQ(readFile(precious), "keep me\n");
            EXPECT_EQ(namesIn(work.path()), before);
            EXPECT_EQ(fs::symlink_status(file).type(), type);
        }
    }
}

// A file of mode 600 (a list holds the observer's coordinates) stays 600 when
// a product replaces it, and "-" writes the same bytes to standard output.
TEST_F(OutputDestinationsTest, AReplacedFileKeepsItsModeAndDashIsStandardOutput) {
    std::vector<std::string> files;
    for (const Product& product : products) {
        if (!product.built) {
            continue;
        }
        SCOPED_TRACE(product.name);
        const fs::path file = work.path() / product.file;
        std::ofstream(file) << "previous\n";
        ASSERT_EQ(chmod(file.c_str(), 0600), 0);
        ChildRun run(work.path(), logs.path(), product.arguments(product.file));
        ASSERT_EQ(run.finish(), 0) << run.errors();
        struct stat found {};
        ASSERT_EQ(lstat(file.c_str(), &found), 0);
        EXPECT_TRUE(S_ISREG(found.st_mode));
        EXPECT_EQ(found.st_mode & 07777, 0600U);
        const std::string bytes = readFile(file);
        EXPECT_NE(bytes, "previous\n");
        files.push_back(product.file);
        if (std::string_view(product.file).ends_with(".svg")) {
            continue;  // a picture's format comes from its name
        }
        ChildRun toOutput(work.path(), logs.path(), product.arguments("-"));
        ASSERT_EQ(toOutput.finish(), 0) << toOutput.errors();
        EXPECT_TRUE(toOutput.output() == bytes) << "standard output differs from the file";
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(namesIn(work.path()), files) << "only the products' files";
}

// True while the child holds at least count temporary files open in the
// directory: files without a name yet, or ".part" ones.
bool holdsTemporaries(pid_t child, const fs::path& directory, int count) {
    const std::string prefix = fs::canonical(directory).string() + "/";
    std::error_code error;
    int found = 0;
    for (const fs::directory_entry& entry :
         fs::directory_iterator("/proc/" + std::to_string(child) + "/fd", error)) {
        const std::string target = fs::read_symlink(entry.path(), error).string();
        if (target.rfind(prefix, 0) == 0 &&
            (target.ends_with(" (deleted)") || target.ends_with(".part"))) {
            ++found;
        }
    }
    return found >= count;
}

// A catalogue on 15 workers, ended by a fatal signal or SIGKILL while it
// writes its tables (drafted side by side, put in place one at a time, in
// the months' order): the tables that were put in place are complete, and no
// temporary file is left of those being written.
TEST_F(OutputDestinationsTest, ACatalogueEndedBySignalLeavesNoTemporaryFile) {
    for (const int signalNumber : {SIGABRT, SIGKILL}) {
        SCOPED_TRACE(strsignal(signalNumber));
        const fs::path tables = work.path() / "tables";
        fs::remove_all(tables);
        fs::create_directory(tables);
        ChildRun run(work.path(), logs.path(),
                     {"--month", "1-12", "--year", "1998-2003", "-o", "tables"}, "15");
        const auto deadline = std::chrono::steady_clock::now() + runLimit;
        bool caught = false;
        while (!caught && std::chrono::steady_clock::now() < deadline) {
            if (holdsTemporaries(run.pid(), tables, 1)) {
                kill(run.pid(), SIGSTOP);
                caught = holdsTemporaries(run.pid(), tables, 1);
                if (!caught) {
                    kill(run.pid(), SIGCONT);
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(caught) << "the catalogue was never caught writing a table";
        kill(run.pid(), signalNumber);
        kill(run.pid(), SIGCONT);
        EXPECT_EQ(run.finish(), 128 + signalNumber);
        const std::vector<std::string> names = namesIn(tables);
        EXPECT_LT(names.size(), 72U) << "the catalogue was ended before its last table";
        for (const std::string& name : names) {
            EXPECT_TRUE(name.ends_with(".KOV")) << name;
            EXPECT_TRUE(contains(readFile(tables / name), "See KOV2.DOC for more information."))
                << name << " is not complete";
        }
    }
}

}  // namespace
}  // namespace vantrel
