// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the console the program runs on.
#pragma once

#include <memory>

#include "kov3/console/console.hpp"

namespace vantrel {

// Installs the stop signals (see stop_signals.hpp) and opens the console for
// standard input and output:
//  - output on a terminal of at least 80 by 25: the terminal console, which
//    polls the keyboard when input is a terminal too and otherwise reads the
//    answers from the pipe without ever polling it;
//  - output on a terminal smaller than 80 by 25: a one-line notice, then the
//    plain console, its messages cut to the terminal's width;
//  - output not a terminal: the plain console, answers echoed into the log,
//    keys polled only when input is a terminal. With input a terminal each
//    prompt is sent through the output at once when that is a pipe (whose
//    reader, such as tee, shows it), and otherwise written to the terminal
//    itself (/dev/tty), so that the person typing sees it.
// The console puts the terminal back when it is destroyed.
std::unique_ptr<Console> openConsole();

}  // namespace vantrel
