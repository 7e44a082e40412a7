// SPDX-License-Identifier: GPL-3.0-or-later
// Which model a run takes every position from: the analytical theory with the
// planetary term files, or the precise positions of the Swiss Ephemeris. The
// command line decides it once; every path of the run then opens its sources
// from that one decision.
#pragma once

#include <string>

namespace vantrel {

// What the run is asked to make: the table (the dialogue or --month and
// --year alone) or one of the observer's products (--list, --chart with or
// without --view-at, --mutual).
enum class ProductKind { Table, ObserverProduct };

struct ModelDecision {
    bool precise;        // the Swiss Ephemeris; false for the analytical theory
    std::string reason;  // why, for the products' headers: "as --precise asks", ...
};

// Given what the command line asks (--precise, --theory; not both), the
// product and whether this build has the Swiss Ephemeris. Returns the model:
// the one asked for; else for the table the analytical theory, as the
// program always had it; else, for an observer's product, the precise model
// where the build has it and the theory, saying so, where it has not. An ask
// for the precise model in a build without it is the caller's usage error.
ModelDecision decideModel(bool askedPrecise, bool askedTheory, ProductKind product,
                          bool preciseBuiltIn);

}  // namespace vantrel
