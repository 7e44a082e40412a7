// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/app/library_options.hpp"

#include "kov3/console/stop_signals.hpp"

namespace vantrel {
namespace {

// Maps the parsed command line to the library's options, and a view the library returns to the
// type the lists print. The site and its visibility limits are filled in together, and only when
// the line gives a site; otherwise both keep their defaults.
Contacts libraryContacts(ContactChoice choice) {
    switch (choice) {
        case ContactChoice::Outer:
            return Contacts::outer;
        case ContactChoice::Inner:
            return Contacts::inner;
        case ContactChoice::Centre:
            break;
    }
    return Contacts::centre;
}

}  // namespace

Options libraryOptions(const CommandLine& line, const std::string& termDirectory) {
    Options options;
    options.model = line.precise ? Model::precise : Model::theory;
    options.contacts = libraryContacts(line.contacts);
    if (line.site) {
        options.site = Site{line.site->latitudeDeg, line.site->longitudeDeg, line.site->heightM};
        options.visibility = {line.limits.sunBelowDeg, line.limits.jupiterAboveDeg};
    }
    options.term_files = termDirectory;
    // The function itself is handed over, not its present answer, so a signal arriving later can
    // still be noticed.
    options.stop_requested = stopSignalReceived;
    return options;
}

observe::SiteView siteViewOf(const ObserverView& view) {
    return {view.jupiter_altitude_deg, view.jupiter_azimuth_deg, view.sun_altitude_deg,
            view.visible};
}

}  // namespace vantrel
