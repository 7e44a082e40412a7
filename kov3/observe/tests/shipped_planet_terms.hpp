// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped term files of the Earth and Jupiter, loaded for the observer's
// tests.
#pragma once

#include "ephem/term_store.hpp"

namespace vantrel::observe {

inline TermStore loadedStore() {
    TermStore store;
    store.openPlanetTerms(OBSERVE_TERM_FILE_DIR);
    store.loadPlanetTerms(3);
    store.loadPlanetTerms(5);
    return store;
}

}  // namespace vantrel::observe
