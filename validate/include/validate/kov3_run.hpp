// SPDX-License-Identifier: GPL-3.0-or-later
// Running the program for one month in a scratch directory.
#pragma once

#include <stdexcept>
#include <string>

namespace vantrel {

class ProgramRunError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The longest a run of the program may take by default; a month takes
// seconds.
inline constexpr int defaultRunTimeoutSeconds = 300;

// Copies planets.ndx and planets.dat from termDirectory into a new scratch
// directory, runs the program there with the month and year typed on its
// standard input, and copies the table file it writes to outputPath. A run
// longer than timeoutSeconds, or one during which a stop signal arrived (see
// installRunStopSignals), is killed. Throws ProgramRunError naming the
// program or the file when a step fails, and std::out_of_range (from
// tableFileName) for a month or year the program has no table file name for;
// the scratch directory is removed on every way out.
void runProgramForMonth(const std::string& program, const std::string& termDirectory, int month,
                        int year, const std::string& outputPath,
                        int timeoutSeconds = defaultRunTimeoutSeconds);

// Installs handlers of SIGINT, SIGTERM, SIGHUP and SIGQUIT that only record
// the signal, so that a run of the program is ended and its scratch
// directory removed before the process exits (status 128 + n).
void installRunStopSignals();

// Gives the four signals their default action again, once no scratch
// directory is left to remove.
void releaseRunStopSignals();

// The stop signal received while the handlers were installed, or 0.
int runStopSignal();

}  // namespace vantrel
