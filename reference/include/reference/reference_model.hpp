// SPDX-License-Identifier: GPL-3.0-or-later
// The satellites' states at one instant of UT from the Swiss Ephemeris
// positions, under one of the reference's event models.
#pragma once

#include <string>

#include "ephem/shared_types.hpp"
#include "reference/body_positions.hpp"
#include "reference/satellite_states.hpp"
#include "reference/swiss_ephemeris.hpp"

namespace vantrel {

// Jupiter's outline: the program's (programDisk: jupiterRadiiPerAu and
// poleStretch) or the IAU spheroid projected for the viewer's latitude.
enum class DiskChoice { Program, Iau };

// When the bodies are taken. JupiterInstant: every body at the instant at
// which the light reaching the Earth left Jupiter, for both views.
// OwnLightTime: each satellite at its own light-time instant seen from the
// Earth; Jupiter at its own.
enum class LightTimeChoice { JupiterInstant, OwnLightTime };

// Delta T: the program's formula, or the library's observed values with its
// prediction after the last of them.
enum class DeltaTChoice { ProgramFormula, Observed };

// One reference model, one choice at a time.
struct ReferenceModel {
    DiskChoice disk = DiskChoice::Program;
    LightTimeChoice lightTime = LightTimeChoice::JupiterInstant;
    bool kCorrection = true;  // shift X west by up to |Z| / K, as the program does
    bool shadowRetardation =
        false;  // satellite and Jupiter apart by their distance along the Sun line / c
    DeltaTChoice deltaT = DeltaTChoice::ProgramFormula;

    bool operator==(const ReferenceModel&) const = default;
};

// The program's own event model and the physical one, with a Delta T choice.
ReferenceModel programModel(DeltaTChoice deltaT = DeltaTChoice::ProgramFormula);
ReferenceModel physicalModel(DeltaTChoice deltaT = DeltaTChoice::Observed);

// A short label of a model, such as "program model, program Delta T".
std::string modelLabel(const ReferenceModel& model);

// Delta T in seconds at a JD of UT under the model's choice.
double referenceDeltaT(const BodyPositions& ephemeris, DeltaTChoice choice, double jdUT);

// Given the ephemeris, a model, a satellite (1 to 4) and a JD of UT.
// Returns the satellite's four states. Strict tests: on the outline is outside.
SampledFlags referenceStates(const BodyPositions& ephemeris, const ReferenceModel& model,
                             int satellite, double jdUT);

// Where a satellite's light-time iterations begin under OwnLightTime: at the
// instant of observation (retardedPosition), or at Jupiter's retarded instant,
// within 6.3 s of the satellite's (retardedPositionNear: one position fewer,
// the instant within 7e-8 s of the other's); JupitersInstant, meant for fits
// of the library's positions, also takes Jupiter with two iterations instead
// of three (its instant within 3.4e-5 s, Jupiter within 0.5 m).
enum class SatelliteLightTimeStart { Observation, JupitersInstant };

// The same as a StateFunction bound to the positions and model (both must
// outlive it); the positions may be the Swiss Ephemeris or fits of it.
StateFunction referenceStateFunction(
    const BodyPositions& ephemeris, const ReferenceModel& model,
    SatelliteLightTimeStart start = SatelliteLightTimeStart::Observation);

}  // namespace vantrel
