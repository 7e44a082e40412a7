// SPDX-License-Identifier: GPL-3.0-or-later
// Positions of the Sun's planets and Jupiter's satellites from the Swiss
// Ephemeris (Astrodienst, D. Koch and A. Treindl) and its JPL-based files: the
// planets compressed from DE431 (W.M. Folkner et al., "The Planetary and Lunar
// Ephemerides DE430 and DE431", IPN Progress Report 42-196 (2014)), the moons
// from JPL's Horizons satellite ephemerides.
#pragma once

#include <stdexcept>
#include <string>

#include "ephem/body_constants.hpp"
#include "ephem/constants.hpp"
#include "ephem/shared_types.hpp"
#include "reference/body_positions.hpp"

namespace vantrel {

// The bodies the reference needs. Jupiter is the centre of its body, not the
// barycentre of its system.
enum class ReferenceBody { Earth, Jupiter, Io, Europa, Ganymede, Callisto };

// Missing or unusable ephemeris files, or a position the library refused.
class ReferenceDataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where the Debian packages put the files.
inline constexpr const char* defaultEphemerisPath = "/usr/share/libswe/ephe";

// Whether the planet file of 1800 to 2399 (sepl_18.se1, package
// swe-basic-data) must be there and serve every position, or the library may
// fall back on Moshier's analytical planets without it.
enum class PlanetFiles { Optional, Required };

// The first instant (JD of TT) the planet file sepl_18.se1 serves, 1800 January 1 0h TT,
// and the earliest one heliocentric() gives from the files, by extrapolation before it.
inline constexpr double planetFileFirstJD = 2378496.5;
inline constexpr double earliestPositionJD = planetFileFirstJD - 0.1;

// The Swiss Ephemeris with its files in one directory (moons in its sat/
// subdirectory). The library keeps process-wide state, so one object at a
// time, used from one thread.
class SwissEphemeris final : public BodyPositions {
  public:
    // Checks that the moon files of Jupiter's centre of body and of satellites
    // I to IV are present under sat/, and with PlanetFiles::Required the
    // planet file, in the directories the library will search: those of the
    // environment variable SE_EPHE_PATH when it is set (the library gives it
    // priority), else path. Throws ReferenceDataError naming the directories,
    // the missing files and the packages that bring them.
    explicit SwissEphemeris(const std::string& path = defaultEphemerisPath,
                            PlanetFiles planets = PlanetFiles::Optional);
    ~SwissEphemeris() override;
    SwissEphemeris(const SwissEphemeris&) = delete;
    SwissEphemeris& operator=(const SwissEphemeris&) = delete;

    // Geometric heliocentric position of a body at a JD of dynamical time (TT),
    // in km, referred to the ICRS equator (no light time, aberration,
    // deflection, precession or nutation). The library's return flags are read
    // at every call: with PlanetFiles::Required a position that did not come
    // from the files throws ReferenceDataError naming the directories, as does
    // any position the library refuses. From earliestPositionJD to the planet
    // file's first instant, where the light from Jupiter for the first of
    // January 1800 left it, the position is extrapolated from the
    // file's first 0.14 day (degree seven through eight positions; within
    // 0.01 km over the light time, 0.21 km at 0.1 day).
    Vector3 heliocentric(ReferenceBody body, double jdTT) const override;

    // Delta T (TT - UT) in seconds from the library's table of observed
    // values, and after its end from the library's long-term prediction.
    double observedDeltaT(double jdUT) const override;

    // Which planetary ephemeris served the last planet position: "JPL-based
    // files" or "Moshier's analytical fallback" (when the planet files of
    // package swe-basic-data are missing).
    std::string planetSource() const;

    const std::string& path() const { return path_; }
    // The directories searched, as the messages name them.
    const std::string& searchedDirectories() const { return searched_; }

  private:
    std::string path_;
    PlanetFiles planets_;
    std::string searched_;
    mutable bool moshierUsed_ = false;
};

}  // namespace vantrel
