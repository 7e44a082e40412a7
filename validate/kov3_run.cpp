// The program run with its dialogue answered from a file, in a scratch
// directory holding copies of the term files.
#include "validate/kov3_run.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

#include "kov3/table/table_file_name.hpp"
#include "kov3/test_support/scratch_directory.hpp"

namespace vantrel {
namespace fs = std::filesystem;
namespace {

constexpr const char* termFiles[] = {"planets.ndx", "planets.dat"};

// Runs program in directory with stdin from input and stdout/stderr to log.
int runIn(const fs::path& directory, const fs::path& program, const fs::path& input,
          const fs::path& log) {
    const pid_t child = fork();
    if (child < 0)
        throw ProgramRunError("cannot start " + program.string());
    if (child == 0) {
        if (chdir(directory.c_str()) != 0 || !std::freopen(input.c_str(), "r", stdin) ||
            !std::freopen(log.c_str(), "w", stdout) || dup2(fileno(stdout), fileno(stderr)) < 0)
            _exit(127);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) < 0)
        throw ProgramRunError("lost the run of " + program.string());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

void runProgramForMonth(const std::string& program, const std::string& termDirectory, int month,
                        int year, const std::string& outputPath) {
    const std::string table = tableFileName(month, year);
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
    const int status = runIn(scratch.path(), programPath, input, log);
    const fs::path written = scratch.path() / table;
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
