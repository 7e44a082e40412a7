// SPDX-License-Identifier: GPL-3.0-or-later
// The stop signals: SIGINT, SIGTERM, SIGHUP, SIGPIPE (the reader of the
// output went away), SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM and SIGXCPU (a CPU
// time limit). Their handlers only record that a stop was asked for; the
// program sees it through Console::stopRequested() and ends at its next
// check. SIGXFSZ is ignored, so that a write past the file-size limit fails
// as a full disk would.
//
// Contract with the program:
//  - installStopSignals() is called once at the start (openConsole does it).
//    The handlers are installed without SA_RESTART, so a blocking read of a
//    typed line returns at once and readLine() gives no line.
//  - The program checks stopRequested() after every swept minute and after
//    every prompt whose readLine() gave no line. During the sweep it then ends
//    the sweep as a key would (footer written, file closed), and in every case
//    ends without waiting for Enter, the terminal put back, with a non-zero
//    exit status (stopExitStatus()).
//  - During the sweep on a terminal Ctrl-C is not a signal but a key (the
//    keyboard poll switches the signal keys off), so it ends the sweep as any
//    key does.
#pragma once

#include <signal.h>

namespace vantrel {

// Installs the handlers of the stop signals. Safe to call more than once.
// Throws std::runtime_error naming the signal when one cannot be installed.
void installStopSignals();

// True once a stop signal has arrived.
bool stopSignalReceived();

// The first stop signal that arrived, or 0.
int stopSignalNumber();

// The exit status after a stop: 128 + the signal's number, as a shell reports
// a process ended by that signal.
int stopExitStatus();

// The set of the stop signals, for waits that must return when one arrives.
sigset_t stopSignalSet();

// Forgets a received stop signal (for tests).
void clearStopSignal();

}  // namespace vantrel
