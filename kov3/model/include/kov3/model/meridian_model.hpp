// SPDX-License-Identifier: GPL-3.0-or-later
// The model of Jupiter's central meridians that a run names: the precise one
// (Swiss Ephemeris, observed Delta T) or the analytical theory.
#pragma once

#include <memory>

#include <string>

#include "kov3/face/central_meridians.hpp"
#include "kov3/states/satellite_geometry.hpp"

namespace vantrel {

// The meridians' source with what it reads kept alive beside it.
class MeridianModel {
  public:
    // Given whether the run is precise and the directory of the term files.
    // The theory loads the Earth and Jupiter from the term files there (and
    // throws their loader's error); the precise model reads no term file: it
    // opens the Swiss Ephemeris files and throws ReferenceDataError naming
    // what is missing, std::logic_error in a build without it.
    MeridianModel(bool precise, const std::string& termDirectory);
    ~MeridianModel();
    MeridianModel(const MeridianModel&) = delete;
    MeridianModel& operator=(const MeridianModel&) = delete;

    const face::MeridianSource& source() const { return *source_; }

  private:
    struct Ephemeris;
    std::unique_ptr<Ephemeris> ephemeris_;
    std::unique_ptr<GeometryState> planets_;
    std::unique_ptr<face::MeridianSource> source_;
};

}  // namespace vantrel
