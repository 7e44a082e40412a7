// Running the program for one month in a scratch directory.
#pragma once

#include <stdexcept>
#include <string>

namespace vantrel {

class ProgramRunError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Copies planets.ndx and planets.dat from termDirectory into a new scratch
// directory, runs the program there with the month and year typed on its
// standard input, and copies the table file it writes to outputPath. Throws
// ProgramRunError naming the program or the file when a step fails, and
// std::out_of_range (from tableFileName) for a month or year the program has
// no table file name for.
void runProgramForMonth(const std::string& program, const std::string& termDirectory, int month,
                        int year, const std::string& outputPath);

}  // namespace vantrel
