// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/program.hpp"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "ephem/term_store.hpp"
#include "kov3/app/dialogue.hpp"
#include "kov3/app/month_table.hpp"
#include "kov3/app/program_screens.hpp"
#include "kov3/app/wall_clock.hpp"
#include "kov3/console/message_lines.hpp"
#include "kov3/files/output_file.hpp"
#include "kov3/states/geometry_second_source.hpp"
#include "kov3/states/parallel_flag_source.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/states/slice_flag_source.hpp"
#include "kov3/states/tracked_second_source.hpp"
#include "kov3/states/worker_count.hpp"
#include "kov3/sweep/month_sweep.hpp"
#include "kov3/table/table_file.hpp"
#include "kov3/table/table_file_name.hpp"

namespace vantrel {
namespace {

// Jupiter and the Sun from term files of their own, loaded once.
class TermFileJupiterAndSun final : public JupiterAndSunSource {
  public:
    // The store's message function does nothing, so no loading messages pass through it. Terms
    // that cannot be loaded make the constructor throw, and no half-filled source is left.
    explicit TermFileJupiterAndSun(const std::string& directory)
        : planets_{TermStore([](const std::string&) {}), ArgumentStore{}} {
        loadSweepTerms(planets_, directory);
    }
    // Reads the terms loaded by the constructor and changes nothing, so one object can serve many
    // dates.
    JupiterAndSun geocentric(double jdUT) const override {
        return jupiterAndSunGeocentric(planets_.terms, jdUT);
    }

  private:
    GeometryState planets_;
};

// Writes a message on lines of its own, below whatever the screen shows,
// each part cut at blanks into lines that fit the screen.
void report(Console& console, std::initializer_list<std::string> parts) {
    console.endLine();
    for (const std::string& part : parts) {
        for (const std::string& line : messageLines(part, console.lineWidth())) {
            console.writeLine(line);
        }
    }
}

// Writes an error message through the setup's channel, or on the console.
void reportError(Console& console, const ProgramSetup& setup,
                 std::initializer_list<std::string> parts) {
    if (!setup.reportError) {
        report(console, parts);
        return;
    }
    std::string message;
    // Empty parts, which serve as spacing on the console, are dropped here, and the rest are
    // joined by line breaks: "", "a", "b" becomes "a", a line break and "b", with none at either
    // end.
    for (const std::string& part : parts) {
        if (!part.empty()) {
            message += (message.empty() ? "" : "\n") + part;
        }
    }
    setup.reportError(message);
}

// Gives a place to name in an error message. The error_code form of current_path is used so that a
// working directory that cannot be read yields general words instead of a second exception.
std::string searchDirectory(const std::string& directory) {
    if (!directory.empty()) {
        return directory;
    }
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::string("the working directory") : here.string();
}

// Returns null after reporting a term file or worker count error, so the caller has just to leave
// with a failure status. Other exceptions pass through to the caller.
std::unique_ptr<FlagSource> openTermFiles(Console& console, const ProgramSetup& setup) {
    try {
        // A term directory that was set wins over the run's own directory, where the table goes.
        return setup.openFlagSource(console, setup.termDirectory.value_or(setup.directory));
    } catch (const TermFileError& error) {
        const std::string places = setup.termPlacesSearched.empty()
                                       ? searchDirectory(setup.directory)
                                       : setup.termPlacesSearched;
        reportError(console, setup,
                    {std::string("Cannot read the planetary term files: ") + error.what(),
                     "They were looked for in " + places + "; see KOV3.DOC on how to make them."});
        return nullptr;
    } catch (const WorkerCountError& error) {
        reportError(console, setup, {error.what()});
        return nullptr;
    }
}

// Both a requested stop and the end of input leave the run without a month, so the console is
// asked which of the two it was.
void reportNoTable(Console& console) {
    if (console.stopRequested()) {
        report(console, {"Stopped before the search began; no table file was written."});
    } else {
        report(console, {"Input ended before the month and year were given; no table file was "
                         "written."});
    }
}

// The table's part of the run: opening the file and sweepIntoTable, whose
// close puts the table in place. Returns how the sweep ended, or nothing
// after reporting a file that could not be written; a previous table of that
// name is then kept.
std::optional<SweepEnd> writeTable(Console& console, const ProgramSetup& setup, MonthSweep& sweep,
                                   FlagSource& flags, const std::string& path,
                                   const RequestedMonth& request, const TableFooter& footer) {
    // Declared outside the try block because the table is already destroyed when the handler runs,
    // and the message there depends on whether an earlier table existed.
    bool previousTable = false;
    try {
        TableFile table(path, footer);
        previousTable = table.replacesExisting();
        return sweepIntoTable(sweep, flags, console, table, request,
                              tableFileName(request.month, request.year));
    } catch (const TableFileError& error) {
        reportError(console, setup,
                    {"", error.what(),
                     previousTable ? "The previous " + path + " was left as it was."
                                   : std::string("No table file was written.")});
        return std::nullopt;
    }
}

}  // namespace

// Fills the setup with functions that open the sources; none of them runs here, so term files are
// read when a product first asks for a source. The directory is left at its default, and callers
// may replace single functions afterwards.
ProgramSetup workingDirectorySetup() {
    ProgramSetup setup;
    setup.openFlagSource = [](Console& console,
                              const std::string& directory) -> std::unique_ptr<FlagSource> {
        // The line function holds the console by reference, so it may be called just as long as
        // that console lives.
        return openSweepFlagSource([&console](const std::string& line) { console.writeLine(line); },
                                   directory);
    };
    setup.openMonthFlagSources =
        [](Console& console, const std::string& directory) -> std::unique_ptr<MonthFlagSources> {
        return std::make_unique<SharedTermMonthSources>(
            [&console](const std::string& line) { console.writeLine(line); }, directory);
    };
    setup.openSecondSource = [](const std::string& directory) -> std::unique_ptr<SecondFlagSource> {
        return std::make_unique<GeometrySecondSource>(directory);
    };
    setup.openJupiterAndSun =
        [](const std::string& directory) -> std::unique_ptr<JupiterAndSunSource> {
        return std::make_unique<TermFileJupiterAndSun>(directory);
    };
    setup.openSpanSource = [](const std::string& directory) -> std::unique_ptr<SecondFlagSource> {
        return std::make_unique<TrackedSecondSource>(directory);
    };
    setup.timeOfDay = wallClockTimeOfDay;
    return setup;
}

// Lets a caller refuse a bad output path before a long computation. "-" passes as standard output,
// and a bare name such as july.txt passes because its parent is empty and means the working
// directory. For out/july.txt, out must be a directory; a failed check counts as no directory and
// does not throw.
bool outputDirectoryExists(const std::string& path, std::ostream& log) {
    if (path == "-") {
        return true;
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (parent.empty() || std::filesystem::is_directory(parent, error)) {
        return true;
    }
    log << "kov3: cannot write " << path << ": its directory " << parent.string()
        << " does not exist or is not a directory; nothing was computed.\n";
    return false;
}

// The reason is added in brackets when there is one: mode "precise" with reason "asked for" gives
// "precise (asked for)", and without a reason just "precise".
std::string modelHeading(const ProgramSetup& setup) {
    return setup.modeName +
           (setup.modelReason.empty() ? std::string() : " (" + setup.modelReason + ")");
}

// Runs the dialogue from opening the sources to the credits. The sources are opened first, so that
// missing files are reported before the user is asked for a month. Success is returned just when
// the search was completed and the final Enter was given; a stop at any stage returns the failure
// status.
int runProgram(Console& console, const ProgramSetup& setup) {
    const std::unique_ptr<FlagSource> flags = openTermFiles(console, setup);
    if (!flags) {
        return failureExitStatus;
    }
    showTitleScreen(console);
    console.endLine();
    const std::optional<RequestedMonth> request = askMonthAndYear(console, setup.years);
    if (!request) {
        reportNoTable(console);
        return failureExitStatus;
    }
    // Taken after the answers, so the time the user spends typing is not counted in the search.
    const std::string startTime = setup.timeOfDay();
    MonthSweep sweep;
    startSweep(sweep, *flags, request->month, request->year);
    // A stop during startSweep is caught before the table file is opened, so a previous table of
    // that month is not touched.
    if (console.stopRequested()) {
        reportNoTable(console);
        return failureExitStatus;
    }

    console.clearScreen();
    // The two are joined without a separator, so the directory must be empty or end in one: "out/"
    // works, "out" would become part of the file name.
    const std::string path = setup.directory + tableFileName(request->month, request->year);
    const std::optional<SweepEnd> end =
        writeTable(console, setup, sweep, *flags, path, *request, setup.footer);
    if (!end) {
        return failureExitStatus;
    }
    // The console is asked as well, because a stop can arrive after the sweep has ended by itself.
    // The table stays on disk in either case, although the status is failure.
    if (*end == SweepEnd::Stopped || console.stopRequested()) {
        report(console, {"", "Stopped: " + path +
                                 " holds the events found until then and ends "
                                 "with its footer."});
        return failureExitStatus;
    }

    showSearchTimes(console, startTime, setup.timeOfDay(), path);
    // The table is complete at this point; a stop here skips the credits and changes the exit
    // status, not the file.
    if (!waitForEnter(console)) {
        report(console, {"Stopped; " + path + " is closed with its footer."});
        return failureExitStatus;
    }
    showCreditsScreen(console);
    return successExitStatus;
}

void logTermFileError(std::ostream& log, const std::exception& error, const ProgramSetup& setup) {
    log << "kov3: cannot read the planetary term files: " << error.what() << "\n"
        << "They were looked for in "
        << (setup.termPlacesSearched.empty() ? std::string("the working directory")
                                             : setup.termPlacesSearched)
        << "; give their directory with --term-files, or see KOV3.DOC.\n";
}

// Runs a product and turns its exceptions into a log line and the failure status; otherwise the
// product's own status is returned.
int runLoggingFailures(std::ostream& log, const ProgramSetup& setup,
                       const std::function<int()>& product) {
    try {
        // TermFileError is itself a std::exception, so its handler must come first; in the other
        // order the hint on where the files were looked for would be lost.
        return product();
    } catch (const TermFileError& error) {
        logTermFileError(log, error, setup);
    } catch (const std::exception& error) {
        log << "kov3: " << error.what() << "\n";
    }
    return failureExitStatus;
}

void writeProduct(const std::string& path, const std::string& text, std::size_t count,
                  const std::string& what, std::ostream& log) {
    writeWholeFile(path, text);
    if (path != "-") {
        log << "kov3: " << path << ": " << count << " " << what << ".\n";
    }
}

}  // namespace vantrel
