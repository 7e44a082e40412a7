// SPDX-License-Identifier: GPL-3.0-or-later
// The predicted light curve of one mutual event: the covered satellite's light and the
// pair's, instant by instant.
#pragma once

#include <ostream>
#include <vector>

#include "kov3/mutual/disk_brightness.hpp"
#include "kov3/mutual/mutual_event.hpp"
#include "kov3/mutual/mutual_geometry.hpp"

namespace vantrel {

// One instant of a curve.
//   jdUT:               the instant, JD of UT, on whole seconds of UT.
//   secondsFromMaximum: the instant less the event's maximum, seconds.
//   targetFlux:         the covered satellite's light over its own light out of the event.
//   pairFlux:           the two satellites' light over their sum out of the event, with
//                       their relative brightness from the opposition magnitudes of
//                       satellite_constants.hpp (an aperture that holds both).
struct LightCurvePoint {
    double jdUT;
    double secondsFromMaximum;
    double targetFlux;
    double pairFlux;
};

// Given the geometry, an event and the model of the covered disk, and a JD of UT. Returned:
// the fraction of the covered satellite's own light lost then.
// Notes: an eclipse as MutualGeometry::eclipsedLight gives it (the Sun's finite disk, the
//        penumbra included); an occultation for the uniform disk from the area common to
//        the two disks, for Minnaert's law from 400 rings of equal area across j's disk,
//        each taking the part of its circumference the nearer disk covers (0.05% of j's
//        light). The list's lightLost is the uniform value at the maximum.
double targetLightLost(const MutualGeometry& geometry, const MutualEvent& event, double jdUT,
                       DiskModel disk);

// The share of the pair's light that the covered satellite j gives: Lj / (Li + Lj), L
// from the mean opposition magnitudes.
double targetShareOfPair(const MutualEvent& event);

// Given the geometry, an event, a step in whole seconds (1 to 600) and the disk model.
// Returned: the curve on the instants that are whole multiples of the step in seconds of
// UT from JD 2451545.0 that cover 5 minutes before the first contact to 5 minutes after
// the last (the first at or before, the last at or after), in increasing time (the step checked by
// the caller). Throws ReferenceDataError where a position is missing.
std::vector<LightCurvePoint> mutualLightCurve(const MutualGeometry& geometry,
                                              const MutualEvent& event, int stepSeconds,
                                              DiskModel disk);

// Writes the curve as CSV: the header utc,seconds_from_maximum,target_flux,pair_flux, then
// one line per point: the instant as YYYY-MM-DDTHH:MM:SSZ, the seconds to one decimal, the
// fluxes to five.
void writeLightCurveCsv(std::ostream& out, const std::vector<LightCurvePoint>& curve);

}  // namespace vantrel
