// One run of the program: title screen, dialogue, the month's sweep into its
// table file, end screen and credits.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kov3/console/console.hpp"
#include "kov3/sweep/flag_source.hpp"
#include "kov3/table/table_file.hpp"

namespace vantrel {

inline constexpr int successExitStatus = 0;
inline constexpr int failureExitStatus = 1;

// What a run takes from its surroundings.
struct ProgramSetup {
    // Put in front of the term files' and the table file's names; empty for
    // the working directory.
    std::string directory;
    // Reads the term files from the directory and returns the source of the
    // satellites' states for the sweep. Throws TermFileError, which the run
    // reports; any other failure to open the source (such as missing
    // ephemeris files) leaves runProgram as an exception.
    std::function<std::unique_ptr<FlagSource>(Console&, const std::string& directory)>
        openFlagSource;
    // The wall-clock time of day as "hh:mm:ss".
    std::function<std::string()> timeOfDay;
    // Footer lines 6 and 7 of the table: the positions and Delta T the
    // states come from.
    TableFooter footer = defaultTableFooter();
    // Receives each error message of the run (the term files, the worker
    // threads, the table file), lines separated by '\n'; when empty they are
    // written on the console. The program gives standard error.
    std::function<void(const std::string& message)> reportError;
};

// The program as the user runs it: term files and table file in the working
// directory, states from the satellites' geometry, the local wall clock.
ProgramSetup workingDirectorySetup();

// Runs the program once on the console. The term files are read first; the
// table file is opened only after the month and year are in. Returns 0 when
// the table is complete (or was ended early by a key) and Enter was pressed;
// 1 after a message when the term files cannot be read, input ends before
// both answers, a stop is asked for, or the table file cannot be created or
// written.
int runProgram(Console& console, const ProgramSetup& setup);

}  // namespace vantrel
