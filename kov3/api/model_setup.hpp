// SPDX-License-Identifier: GPL-3.0-or-later
// The model a search of the library runs on, set up as the program sets it up.
#pragma once

#include "kov3/model/model_sources.hpp"
#include "kov3/sweep/contact_rule.hpp"
#include "search_span.hpp"
#include "vantrel/error.hpp"
#include "vantrel/options.hpp"

namespace vantrel {

// The model's sources of states: the precise positions or the theory's.
// Throws vantrel::error (data) for Model::precise in a build without it.
ModelSources modelSources(Model model);

// The years the model covers, as the program's --precise and --theory.
YearRange modelYears(Model model);

// Throws vantrel::error (data) saying what to install for Model::precise in a
// build without it.
void requireModel(Model model);

// The program's contact rule for the library's choice of contacts.
ContactChoice contactChoice(Contacts contacts);

// Throws stoppedError() when the options' stop_requested answers true.
void throwWhenStopped(const Options& options);

// The error of a search that its stop_requested ended.
error stoppedError();

}  // namespace vantrel
