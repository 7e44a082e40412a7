// SPDX-License-Identifier: GPL-3.0-or-later
// The program run with its dialogue answered from a file, in a scratch
// directory holding copies of the term files.
#include "validate/kov3_run.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "kov3/table/table_file_name.hpp"
#include "kov3/test_support/scratch_directory.hpp"

namespace vantrel {
namespace fs = std::filesystem;
namespace {

// Runs an external program for one month in a directory of its own and brings back the table it
// writes. The term files are copied in, the answers to its dialogue go into a file that becomes
// its standard input, and runIn forks, polls and returns a status. The signal handler and the
// polling loop share one flag: the handler just sets it, and the loop sees it, kills the child and
// throws, so that unwinding destroys the scratch directory object.
constexpr const char* termFiles[] = {"planets.ndx", "planets.dat"};

// Stays set once a signal has come, so a later run is killed too unless it has already ended at
// the first poll.
volatile sig_atomic_t receivedStop = 0;

// Keeps the first signal, so that later ones do not change what runStopSignal reports.
extern "C" void recordStop(int signalNumber) {
    if (receivedStop == 0)
        receivedStop = signalNumber;
}

// Runs program in directory with stdin from input and stdout/stderr to log,
// for at most timeoutSeconds; a stop signal to this process ends the run too.
int runIn(const fs::path& directory, const fs::path& program, const fs::path& input,
          const fs::path& log, int timeoutSeconds) {
    const pid_t child = fork();
    if (child < 0)
        throw ProgramRunError("cannot start " + program.string());
    if (child == 0) {
        // The child must leave through _exit: throwing or a normal exit would run cleanup that
        // belongs to the parent, such as flushing its copied stream buffers.
        if (chdir(directory.c_str()) != 0 || !std::freopen(input.c_str(), "r", stdin) ||
            !std::freopen(log.c_str(), "w", stdout) || dup2(fileno(stdout), fileno(stderr)) < 0)
            _exit(127);
        // Returns only on failure, which the parent then sees as status 127.
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    for (;;) {
        // WNOHANG makes the call return 0 while the child runs, leaving the loop free to check the
        // clock and the stop flag.
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        // An interrupted wait is no failure: it falls through to the check of the stop flag.
        if (done < 0 && errno != EINTR)
            throw ProgramRunError("lost the run of " + program.string());
        const bool late = std::chrono::steady_clock::now() > deadline;
        if (late || receivedStop != 0) {
            // SIGKILL cannot be caught or ignored. The wait after it blocks, because the child
            // should be gone before the exception leads to the removal of its directory.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            if (late)
                throw ProgramRunError(program.string() + " did not end within " +
                                      std::to_string(timeoutSeconds) + " s and was killed");
            throw ProgramRunError(program.string() + " was ended by a stop signal (" +
                                  std::string(strsignal(receivedStop)) + ")");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A death by signal n becomes 128 + n, for example 139 for signal 11, so it cannot pass for
    // success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

void installRunStopSignals() {
    // The empty braces leave sa_flags at 0, without SA_RESTART, so a blocking call may return with
    // EINTR after a signal.
    struct sigaction action {};
    action.sa_handler = recordStop;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaction(signalNumber, &action, nullptr);
}

void releaseRunStopSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaction(signalNumber, &action, nullptr);
}

int runStopSignal() { return receivedStop; }

void runProgramForMonth(const std::string& program, const std::string& termDirectory, int month,
                        int year, const std::string& outputPath, int timeoutSeconds) {
    // Comes first, so that a month or year without a file name throws before anything is created.
    const std::string table = tableFileName(month, year);
    // Made absolute because the child changes directory before it starts the program; a relative
    // path would then be looked up in the scratch directory.
    const fs::path programPath = fs::absolute(program);
    if (!fs::exists(programPath))
        throw ProgramRunError(program + ": no such program");
    const ScratchDirectory scratch("vantrel-validate");
    for (const char* file : termFiles) {
        const fs::path source = fs::path(termDirectory) / file;
        std::error_code error;
        fs::copy_file(source, scratch.path() / file, error);
        if (error)
            throw ProgramRunError(source.string() + ": cannot be copied: " + error.message());
    }
    const fs::path input = scratch.path() / "dialogue.txt";
    std::ofstream(input) << month << "\n" << year << "\n\n";
    const fs::path log = scratch.path() / "console.txt";
    const int status = runIn(scratch.path(), programPath, input, log, timeoutSeconds);
    const fs::path written = scratch.path() / table;
    // Both checks are needed: a status of 0 without a table file is a failure as well.
    if (status != 0 || !fs::exists(written))
        throw ProgramRunError(program + " for " + table + " ended with status " +
                              std::to_string(status) +
                              (fs::exists(written) ? "" : " and wrote no table file"));
    std::error_code error;
    fs::copy_file(written, outputPath, fs::copy_options::overwrite_existing, error);
    if (error)
        throw ProgramRunError(outputPath + ": cannot be written: " + error.message());
}

}  // namespace vantrel
