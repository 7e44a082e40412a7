// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/table/stopped_footer.hpp"

#include <cstdio>
#include <string>

#include "kov3/table/program_version.hpp"
#include "kov3/table/table_codes.hpp"

namespace vantrel {
namespace {

// The line, or its start up to the last blank that leaves it short enough.
std::string fitted(std::string line) {
    // A line of exactly stoppedFooterWidth characters is kept whole.
    if (line.size() <= stoppedFooterWidth) {
        return line;
    }
    // The search starts at index stoppedFooterWidth itself, so a blank just past the limit still
    // counts and leaves exactly that many characters.
    const std::size_t cut = line.rfind(' ', stoppedFooterWidth);
    // Without a blank, resizing to npos would throw, and a blank at index 0 would leave an empty
    // line; both cases cut hard at the width.
    line.resize(cut == std::string::npos || cut == 0 ? stoppedFooterWidth : cut);
    return line;
}

}  // namespace

TableFooter stoppedTableFooter(const TableFooter& complete, int month, int day, int hour,
                               int minute) {
    // An instant such as "Mar. 10 13:07 UT" takes 16 characters and its terminator; snprintf cuts
    // anything that would overrun the buffer.
    char instant[32];
    std::snprintf(instant, sizeof instant, "%s. %d %02d:%02d UT",
                  std::string(monthAbbreviation(month)).c_str(), day, hour, minute);
    // Starting from a copy carries briefSource over unchanged; only the two printed lines are
    // replaced.
    TableFooter stopped = complete;
    stopped.programLine = fitted("The search ended early after " + std::string(instant) +
                                 "; later events are missing.");
    stopped.deltaTLine = fitted("Times from " + std::string(programName) + " " +
                                std::string(programVersion) + ", " + complete.briefSource + ".");
    return stopped;
}

}  // namespace vantrel
