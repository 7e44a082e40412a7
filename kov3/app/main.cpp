// kov3: one month's table of the events of Jupiter's Galilean satellites.
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "kov3/app/command_line.hpp"
#include "kov3/app/precise_mode.hpp"
#include "kov3/app/program.hpp"
#include "kov3/console/console_factory.hpp"
#include "kov3/console/console_restore.hpp"
#include "kov3/console/stop_signals.hpp"
#include "kov3/table/pending_table_file.hpp"

namespace {

// Runs the program on the console; the console puts the terminal back when it
// goes out of scope, before any message of a failure is printed.
// Error messages go to standard error once the console is closed, below
// what it drew.
int runOnConsole(bool precise) {
    vantrel::setAbnormalEndCleanup(vantrel::removePendingTableFiles);
    std::vector<std::string> errors;
    int status = vantrel::failureExitStatus;
    {
        std::unique_ptr<vantrel::Console> console = vantrel::openConsole();
        vantrel::ProgramSetup setup =
            precise ? vantrel::precisePositionsSetup() : vantrel::workingDirectorySetup();
        setup.reportError = [&errors](const std::string& message) { errors.push_back(message); };
        status = vantrel::runProgram(*console, setup);
    }
    for (const std::string& message : errors) {
        std::cerr << "kov3: " << message << '\n';
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const vantrel::CommandLine line =
        vantrel::readCommandLine(arguments, vantrel::preciseModeBuiltIn(), std::cout, std::cerr);
    if (line.answered) {
        return *line.answered;
    }
    int status = vantrel::failureExitStatus;
    try {
        status = runOnConsole(line.precise);
    } catch (const std::exception& error) {
        std::cerr << "kov3: " << error.what() << '\n';
        status = vantrel::failureExitStatus;
    }
    if (status != vantrel::successExitStatus && vantrel::stopSignalReceived()) {
        return vantrel::stopExitStatus();
    }
    return status;
}
