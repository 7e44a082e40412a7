// SPDX-License-Identifier: GPL-3.0-or-later
// The kov3 program under faults, run as a child process with piped answers in
// a scratch directory holding copies of the term files: what stands at the
// table's name, two runs of one month at once, a file-size limit, damaged or
// special input files, and the stop signals sent during the sweep. Each case
// checks the exit status, the message, and that the table's name holds the
// previous table or a complete new one and that no temporary file is left.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "kov3/test_support/scratch_directory.hpp"
#include "kov3/test_support/test_files.hpp"

namespace vantrel {
namespace {

using testing::crlfLines;
using testing::readFile;

namespace fs = std::filesystem;

const fs::path program = KOV3_PROGRAM;
const fs::path termFileDirectory = KOV3_TERM_FILE_DIR;
constexpr const char* tableName = "Mar1998.KOV";
// The footer line every complete table has, stopped or not, third from its end.
constexpr const char* footerLine5 = "See KOV2.DOC for more information.";
constexpr auto runLimit = std::chrono::seconds(60);

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// A kov3 child: its answers on a pipe held open until finish(), its standard
// output and standard error in files of their own.
class Child {
  public:
    struct Options {
        std::vector<std::string> arguments;
        std::string threads = "1";  // one worker: the sweep lasts most of a second
        std::optional<rlim_t> fileSizeLimit;
        std::optional<rlim_t> addressSpaceLimit;
    };

    Child(const fs::path& work, const fs::path& logs, const std::string& answers,
          const Options& options)
        : out_(logs / ("out" + std::to_string(count_))),
          err_(logs / ("err" + std::to_string(count_))) {
        ++count_;
        int input[2];
        if (pipe(input) != 0) {
            throw std::runtime_error("pipe");
        }
        std::vector<std::string> argumentText{program.string()};
        argumentText.insert(argumentText.end(), options.arguments.begin(), options.arguments.end());
        std::vector<char*> argv;
        for (std::string& a : argumentText) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        const std::string threads = "VANTREL_THREADS=" + options.threads;
        // The sanitizers' settings of the test, such as LeakSanitizer's
        // suppressions, reach the child too.
        const char* leaks = std::getenv("LSAN_OPTIONS");
        const std::string leakOptions = std::string("LSAN_OPTIONS=") + (leaks ? leaks : "");
        pid_ = fork();
        if (pid_ == 0) {
            // Only async-signal-safe calls between fork and exec.
            struct sigaction plain {};
            plain.sa_handler = SIG_DFL;
            for (int s = 1; s < NSIG; ++s) {
                sigaction(s, &plain, nullptr);
            }
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            if (options.fileSizeLimit) {
                const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            if (options.addressSpaceLimit) {
                const rlimit limit{*options.addressSpaceLimit, *options.addressSpaceLimit};
                setrlimit(RLIMIT_AS, &limit);
            }
            const int out = open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (chdir(work.c_str()) != 0 || out < 0 || err < 0) {
                _exit(126);
            }
            dup2(input[0], STDIN_FILENO);
            dup2(out, STDOUT_FILENO);
            dup2(err, STDERR_FILENO);
            close(input[0]);
            close(input[1]);
            char* environment[] = {const_cast<char*>(threads.c_str()),
                                   const_cast<char*>(leakOptions.c_str()), nullptr};
            execve(argv[0], argv.data(), environment);
            _exit(127);
        }
        close(input[0]);
        answers_ = input[1];
        writeAll(answers);
    }

    ~Child() {
        if (answers_ >= 0) {
            close(answers_);
        }
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    pid_t pid() const { return pid_; }

    // Ends the answers and waits for the exit: the status as a shell gives it
    // (128 + n for a signal), or -1 after killing a child that hung.
    int finish(const std::string& lastAnswers = "") {
        if (answers_ >= 0) {
            writeAll(lastAnswers);
            close(answers_);
            answers_ = -1;
        }
        const auto deadline = std::chrono::steady_clock::now() + runLimit;
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                status_ = -1;
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return *status_;
    }

    std::string output() const { return readFile(out_); }
    std::string errors() const { return readFile(err_); }
    std::string both() const { return output() + errors(); }

  private:
    void writeAll(const std::string& text) const {
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = write(answers_, text.data() + done, text.size() - done);
            if (n <= 0) {
                return;  // the child has ended; its status tells why
            }
            done += static_cast<std::size_t>(n);
        }
    }

    static inline int count_ = 0;
    fs::path out_;
    fs::path err_;
    pid_t pid_ = -1;
    int answers_ = -1;
    std::optional<int> status_;
};

class ProgramFaultsTest : public ::testing::Test {
  protected:
    ScratchDirectory work;
    ScratchDirectory logs;
    fs::path table = work.path() / tableName;

    void SetUp() override {
        // A child that ends before reading its answers must not end the test.
        std::signal(SIGPIPE, SIG_IGN);
        for (const char* name : {"planets.ndx", "planets.dat"}) {
            fs::copy_file(termFileDirectory / name, work.path() / name);
        }
    }

    std::unique_ptr<Child> start(const std::string& answers, Child::Options options = {}) {
        return std::make_unique<Child>(work.path(), logs.path(), answers, options);
    }

    static Child::Options withArguments(std::vector<std::string> arguments) {
        Child::Options options;
        options.arguments = std::move(arguments);
        return options;
    }

    int run(const std::string& answers, Child::Options options = {}) {
        return start(answers, std::move(options))->finish();
    }

    // Names in the working directory besides the term files and the table.
    std::vector<std::string> strayNames() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(work.path())) {
            const std::string name = entry.path().filename().string();
            if (name != "planets.ndx" && name != "planets.dat" && name != tableName &&
                name != "precious.txt") {
                names.push_back(name);
            }
        }
        return names;
    }

    // True while the child holds a temporary table open in the working
    // directory: a file there without a name yet, or a ".part" one.
    bool temporaryTableOpen(pid_t child) const {
        const std::string directory = fs::canonical(work.path()).string() + "/";
        std::error_code error;
        for (const fs::directory_entry& entry :
             fs::directory_iterator("/proc/" + std::to_string(child) + "/fd", error)) {
            const std::string target = fs::read_symlink(entry.path(), error).string();
            if (target.rfind(directory, 0) == 0 &&
                (target.ends_with(" (deleted)") || target.ends_with(".part"))) {
                return true;
            }
        }
        return false;
    }

    // Waits until the sweep is writing its table; false if it never does.
    bool waitForSweep(pid_t child) const {
        const auto deadline = std::chrono::steady_clock::now() + runLimit;
        while (!temporaryTableOpen(child)) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // A run with the previous table in place, frozen by SIGSTOP while its
    // sweep writes the temporary table (a month takes tens of milliseconds,
    // so the freeze makes sure a signal sent now arrives during the sweep).
    // The caller sends its signal and then SIGCONT.
    std::unique_ptr<Child> frozenInSweep(const std::string& previous) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            std::ofstream(table, std::ios::binary) << previous;
            // No Enter after the year: the answers stay open while the sweep runs.
            std::unique_ptr<Child> child = start("3\n1998\n");
            if (!waitForSweep(child->pid())) {
                return nullptr;
            }
            kill(child->pid(), SIGSTOP);
            int status = 0;
            waitpid(child->pid(), &status, WUNTRACED);
            if (WIFSTOPPED(status) && temporaryTableOpen(child->pid())) {
                return child;
            }
            kill(child->pid(), SIGCONT);
            child->finish("\n");
        }
        return nullptr;
    }

    void writeTermRecord(int record, double amplitude) const {
        std::fstream data(work.path() / "planets.dat",
                          std::ios::in | std::ios::out | std::ios::binary);
        data.seekp(static_cast<std::streamoff>(record - 1) * 24);
        data.write(reinterpret_cast<const char*>(&amplitude), sizeof amplitude);
    }
};

// A complete table: header, body and the footer's first five lines in place.
void expectCompleteTable(const std::string& bytes, const std::string& what) {
    const std::vector<std::string> lines = crlfLines(bytes);
    ASSERT_GE(lines.size(), 26U + 7U) << what;
    EXPECT_EQ(lines[1], "Vantrel for Mar 1998") << what;
    EXPECT_EQ(lines[lines.size() - 3], footerLine5) << what;
}

TEST_F(ProgramFaultsTest, WhatStandsAtTheTablesNameIsRefusedBeforeTheSweep) {
    const fs::path precious = work.path() / "precious.txt";
    struct Case {
        const char* what;
        std::function<void(const fs::path& table, const fs::path& precious)> prepare;
        const char* reason;
    };
    const Case cases[] = {
        {"a link to a file", [](auto& t, auto& p) { fs::create_symlink(p, t); }, "symbolic link"},
        {"a dangling link", [](auto& t, auto& p) { fs::create_symlink(p.string() + ".new", t); },
         "symbolic link"},
        {"a directory", [](auto& t, auto&) { fs::create_directory(t); }, "is a directory"},
        {"a FIFO, which must not block", [](auto& t, auto&) { mkfifo(t.c_str(), 0600); }, "FIFO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(table);
        std::ofstream(precious) << "keep me\n";
        c.prepare(table, precious);
        const auto child = start("3\n1998\n\n");
        EXPECT_EQ(child->finish(), 1);
        const std::string shown = child->both();
        EXPECT_TRUE(contains(shown, std::string("the table file ") + tableName)) << shown;
        EXPECT_TRUE(contains(shown, c.reason)) << shown;
        EXPECT_FALSE(contains(shown, "Start Time")) << "refused before the sweep";
        EXPECT_EQ(readFile(precious), "keep me\n");
        EXPECT_FALSE(fs::exists(precious.string() + ".new"));
        EXPECT_TRUE(strayNames().empty());
    }
}

TEST_F(ProgramFaultsTest, AFailedWriteKeepsThePreviousTable) {
    // 4 KiB is less than a month's table: the write past it fails (SIGXFSZ
    // does not end the program) and is reported on standard error.
    std::ofstream(table, std::ios::binary) << "previous table\r\n";
    Child::Options limited;
    limited.fileSizeLimit = 4096;
    const auto child = start("3\n1998\n\n", limited);
    EXPECT_EQ(child->finish(), 1);
    EXPECT_TRUE(contains(child->both(), "File too large")) << child->both();
    EXPECT_TRUE(contains(child->both(), "was left as it was")) << child->both();
    EXPECT_EQ(readFile(table), "previous table\r\n");
    EXPECT_TRUE(strayNames().empty());
}

// A catalogue whose writes all fail (the same limit): the first month's
// failure is reported and ends the run; the later months, drafted meanwhile
// by the other threads, are neither reported nor left behind, and the first
// month's previous table stands as it was.
TEST_F(ProgramFaultsTest, ACataloguesFailedWriteLeavesNothingOfTheLaterMonths) {
    std::ofstream(table, std::ios::binary) << "previous table\r\n";
    Child::Options limited = withArguments({"--month", "3-9", "--year", "1998", "-o", "."});
    limited.fileSizeLimit = 4096;
    limited.threads = "3";
    const auto child = start("", limited);
    EXPECT_EQ(child->finish(), 1);
    const std::string log = child->both();
    EXPECT_TRUE(contains(log, "File too large")) << log;
    EXPECT_EQ(log.find("File too large"), log.rfind("File too large")) << log;
    EXPECT_TRUE(contains(log, "Mar1998.KOV was left as it was")) << log;
    EXPECT_FALSE(contains(log, "Apr1998")) << log;
    EXPECT_EQ(readFile(table), "previous table\r\n");
    EXPECT_TRUE(strayNames().empty());
}

TEST_F(ProgramFaultsTest, TwoRunsOfOneMonthAtOnceEachLeaveACompleteTable) {
    // The default mode and, where it is built, the precise mode: their tables
    // differ, so a table mixed from both shows.
    std::vector<std::vector<std::string>> modes = {{}};
#ifdef KOV3_PRECISE_BUILT
    modes.push_back({"--precise"});
#endif
    std::vector<std::string> tables;
    for (const auto& arguments : modes) {
        ASSERT_EQ(run("3\n1998\n\n", withArguments(arguments)), 0)
            << "the files of the Swiss Ephemeris?";
        tables.push_back(readFile(table));
    }
    for (int pair = 0; pair < 4; ++pair) {
        const auto first = start("3\n1998\n\n", withArguments(modes.front()));
        const auto second = start("3\n1998\n\n", withArguments(modes.back()));
        EXPECT_EQ(first->finish(), 0) << first->both();
        EXPECT_EQ(second->finish(), 0) << second->both();
        const std::string left = readFile(table);
        EXPECT_TRUE(left == tables.front() || left == tables.back()) << "pair " << pair;
        EXPECT_TRUE(strayNames().empty());
    }
}

TEST_F(ProgramFaultsTest, DamagedOrSpecialTermFilesAreRefusedWithoutHanging) {
    const fs::path data = work.path() / "planets.dat";
    const std::string shipped = readFile(data);
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"a NaN in Jupiter's first term",
         [&] { writeTermRecord(783, std::nan("")); },
         {"planets.dat: Jupiter's term at record 783 has amplitude nan"}},
        {"random bytes of the right size",
         [&] {
             std::mt19937 bytes(17);
             std::string noise(shipped.size(), '\0');
             for (char& b : noise) {
                 b = static_cast<char>(bytes() & 0xff);
             }
             std::ofstream(data, std::ios::binary) << noise;
         },
         {"planets.dat: ", "'s term at record "}},
        {"the first 20,000 bytes, padded with zeros to the size",
         [&] {
             std::ofstream(data, std::ios::binary)
                 << shipped.substr(0, 20000) << std::string(shipped.size() - 20000, '\0');
         },
         {"planets.dat: Jupiter's semi-major axis", "do not describe the planets"}},
        {"all zeros",
         [&] { std::ofstream(data, std::ios::binary) << std::string(shipped.size(), '\0'); },
         {"planets.dat: the Earth's semi-major axis", "do not describe the planets"}},
        {"a FIFO as the index",
         [&] {
             fs::remove(work.path() / "planets.ndx");
             mkfifo((work.path() / "planets.ndx").c_str(), 0600);
         },
         {"planets.ndx: is a device, FIFO or socket, not a regular file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(data);
        fs::remove(work.path() / "planets.ndx");
        fs::copy_file(termFileDirectory / "planets.ndx", work.path() / "planets.ndx");
        std::ofstream(data, std::ios::binary) << shipped;
        c.damage();
        // Only the working directory: the files there are the ones read.
        const auto child =
            start("3\n1998\n\n", withArguments({"--term-files", work.path().string()}));
        EXPECT_EQ(child->finish(), 1);
        for (const std::string& part : c.parts) {
            EXPECT_TRUE(contains(child->both(), part)) << child->both();
        }
        EXPECT_FALSE(fs::exists(table));
        EXPECT_TRUE(strayNames().empty());
    }
}

// Every stop signal sent during the sweep: the table is completed as a
// stopped table and put in place, no temporary file is left, and the status
// is 128 + the signal's number.
TEST_F(ProgramFaultsTest, StopSignalsDuringTheSweepLeaveAStoppedTable) {
    for (const int signalNumber :
         {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU}) {
        SCOPED_TRACE(strsignal(signalNumber));
        const auto child = frozenInSweep("previous table\r\n");
        ASSERT_TRUE(child) << "no run was caught during its sweep";
        kill(child->pid(), signalNumber);
        kill(child->pid(), SIGCONT);
        EXPECT_EQ(child->finish(), 128 + signalNumber);
        expectCompleteTable(readFile(table), strsignal(signalNumber));
        EXPECT_TRUE(contains(child->both(), "holds the events found until then")) << child->both();
        EXPECT_TRUE(strayNames().empty());
    }
}

// A stop signal during a list, a chart or a view, sent at several moments of
// the run: either the product was complete before the stop (status 0, the
// new file in place) or it is not written at all (status 128 + n, the
// previous file as it was); never a product written after the stop, and no
// temporary file either way. The longer runs must be caught during their
// work at least once.
TEST_F(ProgramFaultsTest, AStoppedProductIsNeverWritten) {
    struct Product {
        std::vector<std::string> arguments;
        const char* file;
        bool mustBeCaught;
    };
    std::vector<Product> products = {
        // A year's list, long enough for a stop to arrive during its work.
        {{"--theory", "--from", "1998-01-01", "--to", "1999-01-01", "--list", "--site",
          "48.85,2.35", "-o", "list.txt"},
         "list.txt",
         true},
    };
    if (std::system((program.string() + " --help | grep -q 'This build draws pictures'").c_str()) ==
        0) {
        products.push_back({{"--theory", "--month", "3", "--year", "1998", "--chart", "chart.svg"},
                            "chart.svg",
                            true});
        products.push_back({{"--theory", "--view-at", "1998-03-01T12:00Z", "--chart", "view.svg"},
                            "view.svg",
                            false});
    }
    const std::string previous = "previous product\n";
    for (const Product& product : products) {
        SCOPED_TRACE(product.file);
        const fs::path file = work.path() / product.file;
        int caught = 0;
        for (const int delayMs : {1, 5, 20, 60, 120, 200, 300, 400}) {
            SCOPED_TRACE("signal after " + std::to_string(delayMs) + " ms");
            std::ofstream(file, std::ios::binary) << previous;
            const auto child = start("", withArguments(product.arguments));
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            kill(child->pid(), SIGTERM);
            const int status = child->finish();
            if (status == 0) {
                EXPECT_NE(readFile(file), previous);
                EXPECT_TRUE(contains(child->errors(), std::string("kov3: ") + product.file))
                    << child->errors();
            } else {
                EXPECT_EQ(status, 128 + SIGTERM) << child->errors();
                EXPECT_EQ(readFile(file), previous);
                EXPECT_FALSE(contains(child->errors(), std::string("kov3: ") + product.file))
                    << child->errors();
                caught += contains(child->errors(), "stopped; no") ? 1 : 0;
            }
            std::vector<std::string> names;
            for (const fs::directory_entry& entry : fs::directory_iterator(work.path())) {
                names.push_back(entry.path().filename().string());
            }
            EXPECT_EQ(names.size(), 3U) << "a temporary file was left";
        }
        if (product.mustBeCaught) {
            EXPECT_GT(caught, 0) << "no stop arrived during the work";
        }
        fs::remove(file);
    }
}

// A catalogue logs each table when it is written, not when the run ends:
// once February's table stands, January's line is on standard error while
// the later months are still being computed.
TEST_F(ProgramFaultsTest, ACataloguesLogLinesComeAsItsTablesAreWritten) {
    Child::Options options = withArguments({"--month", "1-12", "--year", "1990-1999", "-o", "t"});
    options.threads = "2";
    const auto child = start("", options);
    const fs::path february = work.path() / "t" / "Feb1990.KOV";
    const auto deadline = std::chrono::steady_clock::now() + runLimit;
    while (!fs::exists(february) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(fs::exists(february));
    const std::string early = child->errors();
    const bool stillRunning = !fs::exists(work.path() / "t" / "Dec1999.KOV");
    EXPECT_EQ(child->finish(), 0);
    if (stillRunning) {
        EXPECT_TRUE(contains(early, "kov3: t/Jan1990.KOV: ")) << early;
        EXPECT_FALSE(contains(early, "Dec1999.KOV")) << early;
    }
}

// A stop signal during a catalogue whose threads draft later months while
// earlier ones are put in place: the tables left are the months' first ones
// in their order, each complete, only the last possibly cut short by the
// stop (its footer says so), and nothing else is left in the directory.
TEST_F(ProgramFaultsTest, AStopDuringACatalogueLeavesItsFirstMonthsInOrder) {
    Child::Options options = withArguments({"--month", "1-12", "--year", "1951-2050", "-o", "t"});
    options.threads = "3";
    const auto child = start("", options);
    const fs::path tables = work.path() / "t";
    const auto deadline = std::chrono::steady_clock::now() + runLimit;
    while (!fs::exists(tables / "Mar1951.KOV") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(child->pid(), SIGTERM);
    EXPECT_EQ(child->finish(), 128 + SIGTERM);
    std::vector<std::string> expected;
    for (int year = 1951; year <= 2050; ++year) {
        for (const char* month :
             {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}) {
            expected.push_back(std::string(month) + std::to_string(year) + ".KOV");
        }
    }
    std::size_t left = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(tables)) {
        static_cast<void>(entry);
        ++left;
    }
    ASSERT_GE(left, 3U);
    ASSERT_LT(left, expected.size()) << "the stop came after the last table";
    for (std::size_t i = 0; i < left; ++i) {
        SCOPED_TRACE(expected[i]);
        const std::string text = readFile(tables / expected[i]);
        EXPECT_TRUE(contains(text, "See KOV2.DOC for more information.")) << "not complete";
        if (i + 1 < left) {
            EXPECT_FALSE(contains(text, "The search ended early"));
        }
    }
}

// A signal that must keep its default action (SIGABRT, as from a failed
// assertion): the process ends by it, and the temporary file goes with it;
// the previous table is kept.
TEST_F(ProgramFaultsTest, AFatalSignalLeavesThePreviousTableAndNoTemporaryFile) {
    const auto child = frozenInSweep("previous table\r\n");
    ASSERT_TRUE(child) << "no run was caught during its sweep";
    kill(child->pid(), SIGABRT);
    kill(child->pid(), SIGCONT);
    EXPECT_EQ(child->finish(), 128 + SIGABRT);
    EXPECT_EQ(readFile(table), "previous table\r\n");
    EXPECT_TRUE(strayNames().empty());
}

// Worker threads that cannot start (here an address-space limit too small
// for 1024 thread stacks) are reported with the cause and the remedy.
TEST_F(ProgramFaultsTest, WorkersThatCannotStartAreNamedWithTheCause) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer needs more address space than the limit leaves";
#else
    Child::Options options;
    options.threads = "1024";
    options.addressSpaceLimit = rlim_t{512} << 20;
    const auto child = start("3\n1998\n\n", options);
    EXPECT_EQ(child->finish(), 1);
    const std::string errors = child->errors();
    EXPECT_TRUE(contains(errors, "kov3: could not start 1024 worker threads: ")) << errors;
    EXPECT_TRUE(contains(errors, "; set VANTREL_THREADS lower")) << errors;
    EXPECT_FALSE(fs::exists(table));
    EXPECT_TRUE(strayNames().empty());
#endif
}

}  // namespace
}  // namespace vantrel
