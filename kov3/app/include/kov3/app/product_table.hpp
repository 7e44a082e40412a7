// SPDX-License-Identifier: GPL-3.0-or-later
// The products of the runs without dialogue, one entry each: its name, the
// option that asks for it, the options it takes and its run. The command line
// checks from these entries that a run asks for one product at most and
// gives only options that product takes, and main runs the entry the command
// line chose.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "kov3/app/command_line.hpp"
#include "kov3/app/program.hpp"

namespace vantrel {

struct ProductEntry {
    std::string_view name;    // as messages name it: "the observer's list"
    std::string_view option;  // the option that asks for it; empty for the tables
    // The options that only some products take, those this one takes.
    std::span<const std::string_view> options;
    bool (*asked)(const CommandLine& line);
    // Given the command line and the setup of its model. Returns the exit
    // status, with the reason of a failure on log.
    int (*run)(const CommandLine& line, const ProgramSetup& setup, std::ostream& log);
};

// Every product, the tables (asked for by no option of their own) last.
std::span<const ProductEntry> productTable();

// The entry of the product the command line asks for: the first whose
// option it gives, else the tables.
const ProductEntry& chosenProduct(const CommandLine& line);

}  // namespace vantrel
