// SPDX-License-Identifier: GPL-3.0-or-later
// One mutual event of the Galilean satellites, as the search reports it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantrel {

// Occultation iOj: satellite i, the nearer to the Earth, covers j. Eclipse iEj: the shadow
// of i falls on j.
enum class MutualKind { Occultation, Eclipse };

// P partial, A annular (the covering disk, or the umbra, wholly inside j's disk), T total
// (j wholly inside it), Q an eclipse by the penumbra only.
enum class MutualType { Partial, Annular, Total, Penumbral };

// Where one satellite stands with respect to Jupiter at the event's maximum.
//   occultedByJupiter: behind Jupiter's disk seen from the Earth's centre.
//   eclipsedByJupiter: in Jupiter's shadow (the cylinder of its IAU outline seen from the
//                      Sun; penumbra left out).
//   transiting:        in front of Jupiter's disk seen from the Earth's centre.
struct JupiterCircumstance {
    bool occultedByJupiter = false;
    bool eclipsedByJupiter = false;
    bool transiting = false;
    bool operator==(const JupiterCircumstance&) const = default;
};

// An event. Times are JD of UT, at the Earth's centre.
//   begin, end:        first and last outer contact: of the two disks for an occultation, of
//                      j with the penumbra for an eclipse.
//   maximum:           the deepest point, the minimum of the separation of the centres
//                      (occultation) or of j's distance from the shadow axis (eclipse) at
//                      which the most of j's light is lost.
//   secondMinimum:     a double event's other minimum of that separation (the deepest of
//                      the others where there are more), with secondLightLost, the fraction
//                      of j's own light lost there; empty for an event with one minimum.
//   umbraBegin/End:    eclipse: first and last contact of j with the umbra (or antumbra).
//   innerBegin/End:    internal contacts of the total or annular phase (of the umbra for an
//                      eclipse), where there is one.
//   magnitude:         the fraction of j's diameter covered by the nearer disk or the umbra
//                      at maximum; for type A the ratio of the diameters; 0 for type Q.
//   lightLost:         the fraction of j's own light lost at maximum (uniform disks; the
//                      penumbra integrated over j's disk).
//   combinedDrop:      occultation: the fraction of the two satellites' combined light lost
//                      at maximum, with their relative brightness from the opposition
//                      magnitudes of satellite_constants.hpp; eclipse: equal to lightLost.
//   separationArcsec:  the least separation seen from the Earth's centre: of the centres, or
//                      of j's centre from the shadow axis.
//   jupiterDistanceRadii: j's distance from Jupiter's centre on the sky at maximum, in
//                      Jupiter equatorial radii (71492 km).
struct MutualEvent {
    MutualKind kind = MutualKind::Occultation;
    int occulting = 0;  // i
    int target = 0;     // j
    double begin = 0;
    double maximum = 0;
    double end = 0;
    std::optional<double> secondMinimum;
    double secondLightLost = 0;
    std::optional<double> umbraBegin;
    std::optional<double> umbraEnd;
    std::optional<double> innerBegin;
    std::optional<double> innerEnd;
    MutualType type = MutualType::Partial;
    double magnitude = 0;
    double lightLost = 0;
    double combinedDrop = 0;
    double separationArcsec = 0;
    double jupiterDistanceRadii = 0;
    JupiterCircumstance occultingAtMaximum;
    JupiterCircumstance targetAtMaximum;
};

// The event's code, such as "2O1" or "3E4".
std::string eventCode(const MutualEvent& event);

// The type's letter: P, A, T or Q.
char typeLetter(MutualType type);

// The flag words of an event, i's first, then j's: the satellite's name and the
// circumstance, "io_occulted_by_jupiter", "europa_eclipsed_by_jupiter",
// "ganymede_transiting".
std::vector<std::string> flagWords(const MutualEvent& event);

}  // namespace vantrel
