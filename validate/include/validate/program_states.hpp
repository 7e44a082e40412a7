// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own states (its planetary series, satellite theory and event
// tests) as a state function for the reference's finder, so that the finder
// can time the program's events to the second.
#pragma once

#include <string>

#include "reference/month_window.hpp"
#include "reference/satellite_states.hpp"

namespace vantrel {

// Given the directory of planets.ndx / planets.dat and the month whose
// instants will be asked for (instants are handed to the program as days of
// that month, as its sweep does, so 29 February 1900 stays the program's).
// Returns the states the program computes at any instant. Throws
// TermFileError naming a missing or broken term file.
StateFunction programStateFunction(const std::string& termDirectory, const MonthWindow& month);

}  // namespace vantrel
