// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the program: title screen, dialogue, the month's sweep into its
// table file, end screen and credits.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "ephem/jupiter_and_sun.hpp"
#include "kov3/app/command_line.hpp"
#include "kov3/app/exit_status.hpp"
#include "kov3/console/console.hpp"
#include "kov3/sweep/event_seconds.hpp"
#include "kov3/sweep/flag_source.hpp"
#include "kov3/table/table_file.hpp"

namespace vantrel {

// What a run takes from its surroundings.
struct ProgramSetup {
    // Put in front of the term files' and the table file's names; empty for
    // the working directory.
    std::string directory;
    // Where the term files are read from instead, when set (with a trailing
    // '/'), and the places that were searched for them, as the message of a
    // failure names them.
    std::optional<std::string> termDirectory;
    std::string termPlacesSearched;
    // Reads the term files from the directory and returns the source of the
    // satellites' states for the sweep. Throws TermFileError, which the run
    // reports; any other failure to open the source (such as missing
    // ephemeris files) leaves runProgram as an exception.
    std::function<std::unique_ptr<FlagSource>(Console&, const std::string& directory)>
        openFlagSource;
    // The wall-clock time of day as "hh:mm:ss".
    std::function<std::string()> timeOfDay;
    // A source of the same flags with one worker, for the catalogues that
    // spread their months over the cores; empty where months are swept one
    // after the other.
    std::function<std::unique_ptr<FlagSource>(Console&, const std::string& directory)>
        openMonthFlagSource;
    // What a catalogue's months share, each swept in its own thread (the
    // term files read once), for the catalogues; empty where each month
    // opens openMonthFlagSource instead. Throws TermFileError as above.
    std::function<std::unique_ptr<MonthFlagSources>(Console&, const std::string& directory)>
        openMonthFlagSources;
    // The states of the same model at any second, for the observer's list:
    // given the term files' directory (which the precise mode does not use).
    std::function<std::unique_ptr<SecondFlagSource>(const std::string& directory)> openSecondSource;
    // Jupiter's and the Sun's places of the same model, for the site's view
    // and the list's header facts: given the term files' directory (which
    // the precise model does not use). Throws TermFileError or
    // ReferenceDataError as the sources above.
    std::function<std::unique_ptr<JupiterAndSunSource>(const std::string& directory)>
        openJupiterAndSun;
    // The same states for the searches over long spans (the configurations),
    // where a faster approximation of them is at hand; empty: openSecondSource.
    std::function<std::unique_ptr<SecondFlagSource>(const std::string& directory)> openSpanSource;
    // The model's name in the products' headers: "analytical theory" or
    // "precise"; and why the run took it (CommandLine::modelReason).
    std::string modeName = "analytical theory";
    std::string modelReason;
    // Footer lines 6 and 7 of the table: the positions and Delta T the
    // states come from.
    TableFooter footer = defaultTableFooter();
    // The years the dialogue accepts: those the states can be computed for.
    NumberRange years = defaultModeYears;
    // Receives each error message of the run (the term files, the worker
    // threads, the table file), lines separated by '\n'; when empty they are
    // written on the console. The program gives standard error.
    std::function<void(const std::string& message)> reportError;
};

// The program as the user runs it: term files and table file in the working
// directory, every position from the analytical theory and the term files,
// the local wall clock.
ProgramSetup workingDirectorySetup();

// Given the path that a product is to be written to ("-" for standard
// output). Returns true when its directory exists; otherwise false after a
// message on log naming the path, so that a product fails before its work.
bool outputDirectoryExists(const std::string& path, std::ostream& log);

// The product header's words for the model and why it ran: "precise (the
// default here; --theory for the analytical theory)".
std::string modelHeading(const ProgramSetup& setup);

// Runs the program once on the console. The term files are read first; the
// table file is opened only after the month and year are in. Returns 0 when
// the table is complete (or was ended early by a key) and Enter was pressed;
// 1 after a message when the term files cannot be read, input ends before
// both answers, a stop is asked for, or the table file cannot be created or
// written.
int runProgram(Console& console, const ProgramSetup& setup);

// The message of the runs without dialogue when the term files cannot be
// read: the fault and every place searched (setup.termPlacesSearched).
void logTermFileError(std::ostream& log, const std::exception& error, const ProgramSetup& setup);

// Runs one product of the runs without dialogue (a list, a picture, the
// mutual events) and returns its status; after a failure, 1 with the reason
// on log: the term files with every place searched, anything else by its
// message.
int runLoggingFailures(std::ostream& log, const ProgramSetup& setup,
                       const std::function<int()>& product);

// Writes a product's text whole to path ("-" for standard output) and, for a
// file, logs its path and how many of what it holds.
void writeProduct(const std::string& path, const std::string& text, std::size_t count,
                  const std::string& what, std::ostream& log);

}  // namespace vantrel
