// SPDX-License-Identifier: GPL-3.0-or-later
// kov3: the tables of the events of Jupiter's Galilean satellites, one month
// at a time, asked for in a dialogue or given on the command line.
#include <unistd.h>

#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "kov3/app/command_line.hpp"
#include "kov3/app/month_pictures.hpp"
#include "kov3/app/mutual_list.hpp"
#include "kov3/app/precise_mode.hpp"
#include "kov3/app/product_table.hpp"
#include "kov3/app/program.hpp"
#include "kov3/app/rare_list.hpp"
#include "kov3/app/term_file_places.hpp"
#include "kov3/console/console_factory.hpp"
#include "kov3/console/console_restore.hpp"
#include "kov3/console/message_lines.hpp"
#include "kov3/console/stop_signals.hpp"
#include "kov3/files/pending_files.hpp"

namespace {

// The setup of the model the command line decided, the one place where a
// run's sources are chosen; for the theory the term files come from the
// first place that has them, the precise model looks for none.
vantrel::ProgramSetup modeSetup(const vantrel::CommandLine& line) {
    if (line.precise) {
        vantrel::ProgramSetup setup = vantrel::precisePositionsSetup();
        setup.modelReason = line.modelReason;
        return setup;
    }
    vantrel::ProgramSetup setup = vantrel::workingDirectorySetup();
    setup.modelReason = line.modelReason;
    const std::vector<std::string> places =
        vantrel::termFilePlaces(line.termFiles, vantrel::runningProgramPath());
    setup.termDirectory = vantrel::findTermFiles(places).value_or(places.front());
    setup.termPlacesSearched = vantrel::describePlaces(places);
    return setup;
}

// Runs the program on the console; the console puts the terminal back when it
// goes out of scope, before any message of a failure is printed.
// Error messages go to standard error once the console is closed, below
// what it drew.
int runOnConsole(const vantrel::CommandLine& line) {
    vantrel::ProgramSetup setup = modeSetup(line);
    std::vector<std::string> errors;
    setup.reportError = [&errors](const std::string& message) { errors.push_back(message); };
    int status = vantrel::failureExitStatus;
    {
        std::unique_ptr<vantrel::Console> console = vantrel::openConsole();
        status = vantrel::runProgram(*console, setup);
    }
    for (const std::string& message : errors) {
        std::cerr << "kov3: " << message << '\n';
    }
    return status;
}

int runWithoutDialogue(const vantrel::CommandLine& line) {
    vantrel::installStopSignals();
    return vantrel::chosenProduct(line).run(line, modeSetup(line), std::cerr);
}

vantrel::DataPlaces dataPlaces() {
    vantrel::DataPlaces places;
    for (const std::string& place :
         vantrel::termFilePlaces(std::nullopt, vantrel::runningProgramPath())) {
        places.termFileDirectories.push_back(place.empty() ? "the working directory" : place);
    }
    if (vantrel::preciseModeBuiltIn()) {
        places.ephemerisDirectory = vantrel::preciseEphemerisDirectory();
    }
    return places;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const vantrel::CommandLine line = vantrel::readCommandLine(
        arguments, vantrel::preciseModeBuiltIn(), std::cout, std::cerr, dataPlaces(),
        vantrel::picturesBuiltIn(), vantrel::mutualEventsBuiltIn());
    if (line.answered) {
        return *line.answered;
    }
    // A temporary output file with a name is removed however the process ends.
    vantrel::setAbnormalEndCleanup(vantrel::removePendingFiles);
    int status = vantrel::failureExitStatus;
    try {
        status = line.batch() ? runWithoutDialogue(line) : runOnConsole(line);
    } catch (const std::exception& error) {
        const std::string message = std::string("kov3: ") + error.what();
        for (const std::string& part :
             vantrel::messageLines(message, vantrel::terminalMessageWidth(STDERR_FILENO))) {
            std::cerr << part << '\n';
        }
        status = vantrel::failureExitStatus;
    }
    if (status != vantrel::successExitStatus && vantrel::stopSignalReceived()) {
        return vantrel::stopExitStatus();
    }
    return status;
}
