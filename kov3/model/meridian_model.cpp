// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/model/meridian_model.hpp"

#include <stdexcept>

#ifdef VANTREL_HAVE_PRECISE_MERIDIANS
#include "kov3/face/precise_meridians.hpp"
#endif

namespace vantrel {

#ifdef VANTREL_HAVE_PRECISE_MERIDIANS
// The meridians come from one of two models, chosen once in the constructor: the theory over
// loaded term files, or the Swiss Ephemeris where the build has it; without it, asking for the
// precise model throws. source_ is built over what planets_ or ephemeris_ holds, so that holder is
// set up first.
struct MeridianModel::Ephemeris {
    SwissEphemeris files{defaultEphemerisPath, PlanetFiles::Required};
};
#else
struct MeridianModel::Ephemeris {};
#endif

MeridianModel::MeridianModel(bool precise, const std::string& termDirectory) {
    if (!precise) {
        planets_ = std::make_unique<GeometryState>(
            GeometryState{TermStore([](const std::string&) {}), ArgumentStore{}});
        loadSweepTerms(*planets_, termDirectory);
        source_ = std::make_unique<face::TheoryMeridians>(planets_->terms);
        return;
    }
#ifdef VANTREL_HAVE_PRECISE_MERIDIANS
    ephemeris_ = std::make_unique<Ephemeris>();
    source_ = std::make_unique<face::PreciseMeridians>(ephemeris_->files);
#else
    throw std::logic_error("this kov3 was built without the precise mode (no Swiss Ephemeris)");
#endif
}

// Ephemeris is complete only in this file, so the destructor has to be defined here.
MeridianModel::~MeridianModel() = default;

}  // namespace vantrel
