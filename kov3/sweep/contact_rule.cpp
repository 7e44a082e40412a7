// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/sweep/contact_rule.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "ephem/body_constants.hpp"

namespace vantrel {
namespace {

// Decides a satellite's transit, occultation, shadow and eclipse flags under a chosen contact
// rule, and how far its views are from changing them. The centre rule tests against a limb of
// radius 1; the other two move the limb by an offset in kilometres, which for the Sun view depends
// on the distance along the Sun line. Flags and margin take their limbs from the same helper, so
// they refer to the same boundary.
constexpr std::array<std::string_view, 3> choiceNames = {"centre", "outer", "inner"};

// The limb's offsets of one view, in km, for a satellite in front of the disk
// (toward the viewer) and behind it.
struct LimbOffsets {
    double front;
    double behind;
};

double satelliteRadiusKm(int satellite) {
    return galileanTable[static_cast<std::size_t>(satellite - 1)].radiusKm;
}

// Outer contact widens the disk by the satellite's radius, so the flag holds once the edges touch;
// inner contact shrinks it by as much, so the whole satellite must be within.
LimbOffsets earthOffsets(ContactChoice choice, double radius) {
    const double e = choice == ContactChoice::Outer ? radius : -radius;
    return {e, e};
}

LimbOffsets sunOffsets(ContactChoice choice, double radius, const SatelliteView& view,
                       const ContactScale& scale) {
    // The view's z counts units of scale.unitKm, which also serves below as Jupiter's radius.
    const double alongSunLine = std::fabs(static_cast<double>(view.z)) * scale.unitKm;
    const double jupiterKm = scale.unitKm;
    // The cones' growth per km along the Sun line.
    const double penumbraOfSatellite = (sunRadiusKm + radius) / scale.sunDistanceKm;
    const double umbraOfSatellite = (sunRadiusKm - radius) / scale.sunDistanceKm;
    const double penumbraOfJupiter = (sunRadiusKm + jupiterKm) / scale.sunDistanceKm;
    const double umbraOfJupiter = (sunRadiusKm - jupiterKm) / scale.sunDistanceKm;
    if (choice == ContactChoice::Outer) {
        return {radius + alongSunLine * penumbraOfSatellite,
                radius + alongSunLine * penumbraOfJupiter};
    }
    // Jupiter's umbra narrows behind it, so the limb shrinks by more than the radius: 420000 km
    // along the line at a slope of 0.001 with a radius of 1800 km gives -2220 km.
    return {-(radius - alongSunLine * umbraOfSatellite), -(radius + alongSunLine * umbraOfJupiter)};
}

// The limb's radius in the view's frame at the satellite's position angle.
double limbRadius(const SatelliteView& view, const LimbOffsets& offsets,
                  const ContactScale& scale) {
    const double x = view.x;
    const double y = view.y;
    const double rho = std::hypot(x, y);
    // Since y is scaled by diskStretch, the factor runs from 1 on the x axis to diskStretch on the
    // y axis; a centred view takes 1 to avoid dividing by zero.
    const double normalStretch = rho > 0.0 ? std::hypot(x, y * scale.diskStretch) / rho : 1.0;
    const double offset = view.z > 0.0F ? offsets.front : offsets.behind;
    return 1.0 + offset * normalStretch / scale.unitKm;
}

bool insideLimb(const SatelliteView& view, double limb) {
    return std::hypot(static_cast<double>(view.x), static_cast<double>(view.y)) < limb;
}

double viewMargin(const SatelliteView& view, double limb) {
    const double rho = std::hypot(static_cast<double>(view.x), static_cast<double>(view.y));
    const double toLimb = std::fabs(rho - limb);
    // Inside the limb a change of z's sign also changes the flags, so the nearer of the two
    // boundaries counts: limb 1, rho 0.7 and z 0.1 give 0.1. Outside, z has no effect.
    return rho < limb ? std::min(toLimb, std::fabs(static_cast<double>(view.z))) : toLimb;
}

// The two views' limbs under a choice other than centre.
std::array<double, 2> contactLimbs(ContactChoice choice, int satellite, const SatelliteViews& views,
                                   const ContactScale& scale) {
    const double radius = satelliteRadiusKm(satellite);
    return {limbRadius(views.earth, earthOffsets(choice, radius), scale),
            limbRadius(views.sun, sunOffsets(choice, radius, views.sun, scale), scale)};
}

}  // namespace

std::optional<ContactChoice> contactChoiceNamed(std::string_view name) {
    for (std::size_t i = 0; i < choiceNames.size(); ++i) {
        if (choiceNames[i] == name) {
            // The position in choiceNames is the enumerator's value, so the names must keep the
            // order of ContactChoice.
            return static_cast<ContactChoice>(i);
        }
    }
    return std::nullopt;
}

std::string_view contactChoiceName(ContactChoice choice) {
    return choiceNames[static_cast<std::size_t>(choice)];
}

SatelliteFlags contactFlags(ContactChoice choice, int satellite, const SatelliteViews& views,
                            const ContactScale& scale) {
    if (choice == ContactChoice::Centre) {
        return flagsFromViews(views.earth, views.sun);
    }
    const std::array<double, 2> limbs = contactLimbs(choice, satellite, views, scale);
    const bool earthDisk = insideLimb(views.earth, limbs[0]);
    const bool sunDisk = insideLimb(views.sun, limbs[1]);
    SatelliteFlags flags;
    // A z of exactly zero sets neither flag of its view, even inside the limb.
    flags.transit = earthDisk && views.earth.z > 0.0F;
    flags.occultation = earthDisk && views.earth.z < 0.0F;
    flags.shadow = sunDisk && views.sun.z > 0.0F;
    flags.eclipse = sunDisk && views.sun.z < 0.0F;
    return flags;
}

double contactMargin(ContactChoice choice, int satellite, const SatelliteViews& views,
                     const ContactScale& scale) {
    if (choice == ContactChoice::Centre) {
        return std::min(viewMargin(views.earth, 1.0), viewMargin(views.sun, 1.0));
    }
    const std::array<double, 2> limbs = contactLimbs(choice, satellite, views, scale);
    return std::min(viewMargin(views.earth, limbs[0]), viewMargin(views.sun, limbs[1]));
}

}  // namespace vantrel
