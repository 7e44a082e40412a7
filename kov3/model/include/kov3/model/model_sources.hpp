// SPDX-License-Identifier: GPL-3.0-or-later
// The sources of one model: what the sweep, the second refinement, the
// contact and span searches and the site's view read, for the analytical
// theory or the precise positions. The program's runs and the library's
// searches open them from here, so that each model is set up in one place.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ephem/jupiter_and_sun.hpp"
#include "kov3/console/console.hpp"
#include "kov3/sweep/event_seconds.hpp"
#include "kov3/sweep/flag_source.hpp"

namespace vantrel {

// How to open each source of a model. Each is given the term files'
// directory (with a trailing '/', "" for the working directory), which the
// precise model does not use.
struct ModelSources {
    // The source of the satellites' states for the sweep; its loading
    // messages go to the console. Throws TermFileError for the theory's
    // term files; any other failure to open the source (such as missing
    // ephemeris files) as an exception of its own.
    std::function<std::unique_ptr<FlagSource>(Console&, const std::string& directory)>
        openFlagSource;
    // A source of the same flags with one worker, for the catalogues that
    // spread their months over the cores; empty where months are swept one
    // after the other.
    std::function<std::unique_ptr<FlagSource>(Console&, const std::string& directory)>
        openMonthFlagSource;
    // What a catalogue's months share, each swept in its own thread (the
    // term files read once), for the catalogues; empty where each month
    // opens openMonthFlagSource instead. Throws TermFileError as above.
    std::function<std::unique_ptr<MonthFlagSources>(Console&, const std::string& directory)>
        openMonthFlagSources;
    // The states of the same model at any second, for the refinement to the
    // second and the contact searches.
    std::function<std::unique_ptr<SecondFlagSource>(const std::string& directory)> openSecondSource;
    // Jupiter's and the Sun's places of the same model, for the site's view
    // and the lists' header facts. Throws TermFileError or ReferenceDataError
    // as the sources above.
    std::function<std::unique_ptr<JupiterAndSunSource>(const std::string& directory)>
        openJupiterAndSun;
    // The same states for the searches over long spans (the configurations),
    // where a faster approximation of them is at hand; empty: openSecondSource.
    std::function<std::unique_ptr<SecondFlagSource>(const std::string& directory)> openSpanSource;
};

// The analytical theory: every position from the satellite theory and the
// planetary term files.
ModelSources theorySources();

// True when this build carries the precise model (the Swiss Ephemeris).
bool preciseModelBuiltIn();

// The precise model: the states from the Swiss Ephemeris files in
// ephemerisPath (moon files in its sat/ subdirectory) and observed Delta T;
// no source reads term files. Each source checks its files when it is opened
// and throws ReferenceDataError naming the missing files and their packages.
// Throws std::logic_error at once in a build without the precise model.
ModelSources preciseSources(const std::string& ephemerisPath);

// The directory where the Debian packages put the Swiss Ephemeris files;
// empty in a build without the precise model.
std::string preciseSourcesDirectory();

}  // namespace vantrel
