// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/states/certified_precise_states.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ephem/body_constants.hpp"
#include "ephem/galilean_satellites.hpp"
#include "kov3/states/precise_flag_source.hpp"
#include "kov3/sweep/contact_rule.hpp"
#include "reference/reference_model.hpp"
#include "reference/vector_math.hpp"

namespace vantrel {
namespace {

// The shortening of a fitted quiet time: far more than 0.05 km over any
// satellite's speed across the limb.
constexpr double fittedQuietSlackSeconds = 1.0;

constexpr std::array<ContactChoice, 3> allContactChoices{
    ContactChoice::Centre, ContactChoice::Outer, ContactChoice::Inner};

// Clear of the outline (the unit circle of the view) by the margin, and of the
// plane of the sky through Jupiter's centre.
bool clearOfOutline(const DiskView& view, double margin) {
    return std::abs(std::hypot(view.x, view.y) - 1.0) > margin && std::abs(view.z) > margin;
}

}  // namespace

SatelliteView satelliteView(const DiskView& disk) {
    return {static_cast<float>(disk.x), static_cast<float>(disk.y), static_cast<float>(-disk.z)};
}

CertifiedPreciseStates::CertifiedPreciseStates(const SwissEphemeris& ephemeris,
                                               PreciseEvaluation evaluation,
                                               std::shared_ptr<SharedFits> sharedFits)
    : fitted_(ephemeris, std::move(sharedFits)),
      fittedStates_(referenceStateFunction(fitted_, physicalModel(DeltaTChoice::Observed),
                                           SatelliteLightTimeStart::JupitersInstant)),
      direct_(preciseStateFunction(ephemeris)),
      certified_(evaluation == PreciseEvaluation::Certified) {}

SampledFlags CertifiedPreciseStates::flags(int satellite, double jdUT) {
    if (!certified_) {
        return direct_(satellite, jdUT);
    }
    SampledFlags s = fittedStates_(satellite, jdUT);
    if (!clearOfOutline(s.earthView, certainFlagsMargin) ||
        !clearOfOutline(s.sunView, certainFlagsMargin)) {
        return direct_(satellite, jdUT);
    }
    s.quietSeconds = std::max(0.0, s.quietSeconds - fittedQuietSlackSeconds);
    return s;
}

SampledFlags CertifiedPreciseStates::views(int satellite, double jdUT) {
    if (!certified_) {
        return direct_(satellite, jdUT);
    }
    SampledFlags s = fittedStates_(satellite, jdUT);
    const SatelliteViews views{satelliteView(s.earthView), satelliteView(s.sunView)};
    const double sunDistanceKm = norm(fitted_.heliocentric(ReferenceBody::Jupiter, jdUT));
    const ContactScale scale{jupiterEquatorialRadiusKm, s.diskStretch, sunDistanceKm};
    // The cones' growth, D (Rsun + RJ) / d in radii, with D = |z| radii.
    const double coneGrowth =
        std::abs(s.sunView.z) * (sunRadiusKm + jupiterEquatorialRadiusKm) / sunDistanceKm;
    const double needed = certainViewsMargin + viewsSunDistanceShare * coneGrowth * s.diskStretch;
    for (const ContactChoice choice : allContactChoices) {
        if (!(contactMargin(choice, satellite, views, scale) > needed)) {
            return direct_(satellite, jdUT);
        }
    }
    s.quietSeconds = std::max(0.0, s.quietSeconds - fittedQuietSlackSeconds);
    return s;
}

}  // namespace vantrel
