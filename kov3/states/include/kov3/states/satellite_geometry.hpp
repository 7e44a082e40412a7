// SPDX-License-Identifier: GPL-3.0-or-later
// The Galilean satellites' positions in Jupiter's apparent frame at one instant,
// as seen from the Earth and from the Sun.
#pragma once

#include <cstdint>
#include <string>

#include "ephem/shared_types.hpp"
#include "ephem/term_store.hpp"
#include "jsats/argument_store.hpp"
#include "kov3/states/planet_fits.hpp"

namespace vantrel {

// What one evaluation chain keeps from call to call: the planetary terms of
// Jupiter and the Earth (loaded once, then only read) and the theory's
// argument store (recomputed when the instant changes).
struct GeometryState {
    TermStore terms;
    ArgumentStore arguments;
};

// The planets at one UT instant as both views need them.
// Given:    the term store holding Jupiter's and the Earth's terms; a UT instant.
// Returned: T moved to dynamical time by deltaT, Jupiter retarded by one
//           light-time step of 0.0057755183 days per AU (the Earth kept at
//           T), and Jupiter's direction from the Earth and from the Sun at
//           that time.
// Notes:    over the 27 month starts of docs/accuracy.md the light time
//           differs from the JPL-based reference's by at most 0.002 s.
// Reference: the light-time correction of the method of higher accuracy in
//           J. Meeus, Astronomical Algorithms, 1st ed. (Willmann-Bell, 1991),
//           chapter "Positions of the Satellites of Jupiter".
struct InstantPlanets {
    double retardedT;           // Julian centuries of dynamical time from J2000
    SphericalPos jupiterGeo;    // seen from the Earth; radius in AU
    SphericalPos jupiterHelio;  // seen from the Sun; radius in AU
};
InstantPlanets instantPlanets(const TermStore& terms, const CalendarDate& instant);

// The same, bit for bit, with Jupiter's series at T not summed where the fits
// prove the single-precision light time (PlanetFits::lightTime).
InstantPlanets instantPlanets(const TermStore& terms, PlanetFits& fits,
                              const CalendarDate& instant);

// The planets of an instant with the Earth and Jupiter at the retarded time
// from fits, and how far each may lie from instantPlanets' values: angles in
// radians (the longitude and the latitude each), distances in AU.
struct BoundedPlanets {
    InstantPlanets planets;
    bool fitted;  // false: instantPlanets' values bit for bit, every bound 0
    double geoAngle;
    double geoDistance;
    double helioAngle;
    double helioDistance;
};

// Given the term store, the chain's fits and a UT instant. Returned: the
// retarded time of instantPlanets(terms, fits, instant) bit for bit (the
// light time proved from the fitted or the summed Earth, or summed), the
// Earth from its fit where the light time was proved with it, and Jupiter at
// the retarded time from its fit where that holds it, with the bounds;
// where neither is fitted, instantPlanets' values (fitted false).
BoundedPlanets fittedPlanets(const TermStore& terms, PlanetFits& fits, const CalendarDate& instant);

// The UT instant in Julian centuries of dynamical time from J2000, as
// instantPlanets takes it: T of UT plus deltaT in single precision.
double dynamicalCenturies(const CalendarDate& instant);

// The planets as instantPlanets gives them, from T in dynamical time.
InstantPlanets planetsAtDynamicalTime(const TermStore& terms, double T);
InstantPlanets planetsAtDynamicalTime(const TermStore& terms, PlanetFits& fits, double T);

// The pole satellite in the sky of the viewer who sees Jupiter at
// jupiterSeen. Reads psi only: galileanArguments for T must come first.
Vector3 poleSeenFrom(ArgumentStore& arguments, double T, const SphericalPos& jupiterSeen);

// Empties the term store and loads Jupiter's and then the Earth's terms from
// directory + "planets.ndx" / "planets.dat". Throws TermFileError, also
// when the terms do not describe the two planets (checkEarthAndJupiterTerms).
// Where the same directory's two files, unchanged since (TermFilesStamp), were
// loaded and checked last, the store takes a copy of those terms instead
// (copyLoadedSweepTerms): the same contents, and the same contentsId.
void loadSweepTerms(GeometryState& state, const std::string& directory);

// The same load read from the files every time, as the program read them
// before any load was kept: for the literal chained evaluation that the fast
// sweep is checked against.
void readSweepTerms(GeometryState& state, const std::string& directory);

// The satellite (1 to 4) at a UT instant, in the theory's apparent frame as
// satelliteApparent gives it with the disk stretched to the unit circle:
// Jupiter equatorial radii, x west, y toward Jupiter's projected north pole
// times poleStretch, z along the line of sight, positive away from the viewer.
// Both views are taken when the light reaching the Earth left Jupiter.
// Accuracy: the events of the tables built on these views, against the
//           JPL-based reference over 27 months from 1900 to 2100: 78% within
//           60 s, 98% within 120 s (docs/accuracy.md, cmake --build build
//           --target accuracy_docs). Sources of the parts: deltaT,
//           heliocentricPosition, galileanArguments and satelliteRect.
void satelliteGeometry(GeometryState& state, int16_t satellite, const CalendarDate& instant,
                       Vector3& earthView, Vector3& sunView);

}  // namespace vantrel
