// The Galilean satellites' positions in Jupiter's apparent frame at one instant,
// as seen from the Earth and from the Sun.
#pragma once

#include <cstdint>
#include <string>

#include "ephem/shared_types.hpp"
#include "ephem/term_store.hpp"
#include "jsats/argument_store.hpp"

namespace vantrel {

// What one evaluation chain keeps from call to call: the planetary terms of
// Jupiter and the Earth (loaded once, then only read) and the theory's
// argument store (recomputed when the instant changes).
struct GeometryState {
    TermStore terms;
    ArgumentStore arguments;
};

// The planets at one UT instant as both views need them: T moved to dynamical
// time by Delta T, Jupiter retarded by one light-time step (the Earth kept at
// T), and Jupiter's direction from the Earth and from the Sun at that time.
struct InstantPlanets {
    double retardedT;           // Julian centuries of dynamical time from J2000
    SphericalPos jupiterGeo;    // seen from the Earth; radius in AU
    SphericalPos jupiterHelio;  // seen from the Sun; radius in AU
};
InstantPlanets instantPlanets(const TermStore& terms, const CalendarDate& instant);

// The pole satellite in the sky of the viewer who sees Jupiter at
// jupiterSeen. Reads psi only: galileanArguments for T must come first.
Vector3 poleSeenFrom(ArgumentStore& arguments, double T, const SphericalPos& jupiterSeen);

// Empties the term store and loads Jupiter's and then the Earth's terms from
// directory + "planets.ndx" / "planets.dat". Throws TermFileError.
void loadSweepTerms(GeometryState& state, const std::string& directory);

// The satellite (1 to 4) at a UT instant, in the theory's apparent frame as
// satelliteApparent gives it with the disk stretched to the unit circle:
// Jupiter equatorial radii, x west, y toward Jupiter's projected north pole
// times poleStretch, z along the line of sight, positive away from the viewer.
// Both views are taken when the light reaching the Earth left Jupiter.
void satelliteGeometry(GeometryState& state, int16_t satellite, const CalendarDate& instant,
                       Vector3& earthView, Vector3& sunView);

}  // namespace vantrel
