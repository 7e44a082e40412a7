// SPDX-License-Identifier: GPL-3.0-or-later
// The site's view from bounded places, and where it shows as the full sums' view.
#include "kov3/observe/bounded_site_view.hpp"

#include <cmath>

#include "ephem/angle_helpers.hpp"

namespace vantrel::observe {

namespace {

// The site's distance from the Earth's centre, AU: under 6388 km (the
// equatorial radius and the highest site), 4.27e-5 AU.
constexpr double siteReachAU = 5e-5;
// Altitudes beyond which no bound is given, degrees.
constexpr double highestBoundedAltitudeDeg = 80.0;
// The rounding edges of one and of two decimals, degrees.
constexpr double printedEdgeStepDeg = 0.005;
// The largest bound of a shown view from bounded places, degrees.
constexpr double largestShownBoundDeg = 1e-7;
// The rounding of printsAlike's own distance to the nearest edge, degrees.
constexpr double edgeDistanceRoundingDeg = 1e-12;

// The most a body's direction from a point within reachAU of the Earth's
// centre turns with its position bound, radians; none where the bound
// reaches that point.
std::optional<double> directionTurn(double boundAU, double distanceAU,
                                    double reachAU = siteReachAU) {
    const double nearest = distanceAU - boundAU - reachAU;
    if (!(nearest > 0.0) || !std::isfinite(boundAU)) {
        return std::nullopt;
    }
    return 2.0 * boundAU / nearest;
}

}  // namespace

std::optional<BoundedSiteView> boundedSiteView(const BoundedJupiterAndSun& bodies,
                                               const ObserverSite& site, double jdUT,
                                               const VisibilityLimits& limits) {
    const std::optional<double> jupiterTurn =
        directionTurn(bodies.jupiterBound, bodies.places.jupiter.radius);
    const std::optional<double> sunTurn = directionTurn(bodies.sunBound, bodies.places.sun.radius);
    if (!jupiterTurn || !sunTurn) {
        return std::nullopt;
    }
    const SkyAtSite sky = jupiterAndSunAtSite(bodies.places, site.geodetic(), jdUT);
    const double highest = highestBoundedAltitudeDeg * degToRad;
    if (std::fabs(sky.jupiter.altitude) + *jupiterTurn > highest ||
        std::fabs(sky.sun.altitude) + *sunTurn > highest) {
        return std::nullopt;
    }
    const double jupiterCos = std::cos(std::fabs(sky.jupiter.altitude) + *jupiterTurn);
    const ViewBounds bounds{(*jupiterTurn + viewRoundingRad) / degToRad,
                            (*jupiterTurn + viewRoundingRad) / jupiterCos / degToRad,
                            (*sunTurn + viewRoundingRad) / degToRad};
    return BoundedSiteView{siteView(sky, limits), bounds, reduceAngle(sky.sun.azimuth) / degToRad};
}

std::optional<BoundedElongation> boundedElongation(const BoundedJupiterAndSun& bodies) {
    const std::optional<double> jupiterTurn =
        directionTurn(bodies.jupiterBound, bodies.places.jupiter.radius, 0.0);
    const std::optional<double> sunTurn =
        directionTurn(bodies.sunBound, bodies.places.sun.radius, 0.0);
    if (!jupiterTurn || !sunTurn) {
        return std::nullopt;
    }
    return BoundedElongation{angularSeparation(bodies.places.jupiter, bodies.places.sun) / degToRad,
                             (*jupiterTurn + *sunTurn + viewRoundingRad) / degToRad};
}

bool printsAlike(double valueDeg, double boundDeg) {
    const double nearestEdge = std::round(valueDeg / printedEdgeStepDeg) * printedEdgeStepDeg;
    return std::fabs(valueDeg - nearestEdge) > boundDeg + edgeDistanceRoundingDeg;
}

SiteView shownSiteViewAt(const JupiterAndSunSource& bodies, const ObserverSite& site, UtSeconds ut,
                         const VisibilityLimits& limits) {
    const double jd = julianDay(ut);
    if (const std::optional<BoundedJupiterAndSun> places = bodies.boundedGeocentric(jd)) {
        if (const std::optional<BoundedSiteView> bounded =
                boundedSiteView(*places, site, jd, limits)) {
            const SiteView& view = bounded->view;
            const ViewBounds& b = bounded->bounds;
            const bool tight = b.jupiterAltitudeDeg <= largestShownBoundDeg &&
                               b.jupiterAzimuthDeg <= largestShownBoundDeg &&
                               b.sunAltitudeDeg <= largestShownBoundDeg;
            const bool sameVisibility =
                std::fabs(view.sunAltitudeDeg - limits.sunBelowDeg) > b.sunAltitudeDeg &&
                std::fabs(view.jupiterAltitudeDeg - limits.jupiterAboveDeg) > b.jupiterAltitudeDeg;
            if (tight && sameVisibility &&
                printsAlike(view.jupiterAltitudeDeg, b.jupiterAltitudeDeg) &&
                printsAlike(view.jupiterAzimuthDeg, b.jupiterAzimuthDeg) &&
                printsAlike(view.sunAltitudeDeg, b.sunAltitudeDeg)) {
                return view;
            }
        }
    }
    return siteViewAt(bodies, site, ut, limits);
}

}  // namespace vantrel::observe
