// SPDX-License-Identifier: GPL-3.0-or-later
// What the program asks libvantrel for and takes back: the command line's
// model, contacts, site and limits as the library's options, a search that a
// stop signal ends, and the library's view of a site as the writers take it.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "kov3/app/command_line.hpp"
#include "kov3/observe/listed_event.hpp"
#include "vantrel/error.hpp"
#include "vantrel/events.hpp"
#include "vantrel/options.hpp"

namespace vantrel {

// The options of the command line's search: its model (--precise or the
// theory), --contacts, --site with --sun-below and --jupiter-above, the term
// files found for the theory (termDirectory, "" for the working directory),
// and the stop signals as stop_requested.
Options libraryOptions(const CommandLine& line, const std::string& termDirectory);

// What the site sees, in the writers' terms.
observe::SiteView siteViewOf(const ObserverView& view);

// Runs a search of the library; returns nothing when a stop signal ended it
// (the library's error of kind stopped) and lets every other error through.
template <typename Search>
auto unlessStopped(Search&& search) -> std::optional<decltype(search())> {
    try {
        return std::forward<Search>(search)();
    } catch (const error& fault) {
        if (fault.kind() == error::kind_type::stopped) {
            return std::nullopt;
        }
        throw;
    }
}

}  // namespace vantrel
