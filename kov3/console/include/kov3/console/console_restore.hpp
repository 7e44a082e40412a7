// SPDX-License-Identifier: GPL-3.0-or-later
// What must be put back on the terminal when the program ends, by whatever
// way: the input modes it found, and the full-screen scroll region with the
// cursor left below the last written line. It is kept process-wide (not in a
// console object) because exit() and fatal signals must reach it too; the
// consoles fill it in and call restoreTerminal() when they close.
#pragma once

#include <termios.h>

namespace vantrel {

// Remembers the input modes of the terminal at fd as found at the start, to
// be put back at the end. Also arranges for restoreTerminal() to run at
// exit() and on fatal signals (abort, crash) before they act, and for the
// terminal to be given back on SIGTSTP and taken again on SIGCONT.
void holdInputModes(int fd, const termios& original);

// The modes the console has just set on the held terminal, to be set again
// when the process is continued after a stop.
void noteInputModes(const termios& modes);

// A routine to run, after the terminal is put back, when the process ends by
// exit() or by a fatal signal; it must be async-signal-safe. The program
// gives the removal of its temporary table file.
void setAbnormalEndCleanup(void (*cleanup)());

// Remembers that the scroll region of rows 1 to 24 is set on the terminal
// written through fd, to be reset at the end; arranges the same as above.
void holdScreen(int fd);

// Where the cursor stands now (row 1 to 25, column 1 to 80), so that the
// cursor can be left below the last written line at the end.
void noteCursor(int row, int column);

// Puts back the held input modes now and releases them.
void restoreInputModes();

// Puts back what is held: the input modes, then the full-screen scroll region
// (ESC [ r) and the cursor at its row, moved to the next line when something
// stands on it. Releases what it put back, so a second call does nothing.
// Async-signal-safe.
void restoreTerminal();

}  // namespace vantrel
