// SPDX-License-Identifier: GPL-3.0-or-later
// Central projection on the sky plane at Jupiter, and Jupiter's outline on it.
#include "reference/sky_projection.hpp"

#include <cmath>

#include "ephem/galilean_satellites.hpp"
#include "ephem/jupiter_constants.hpp"
#include "reference/swiss_ephemeris.hpp"
#include "reference/vector_math.hpp"

namespace vantrel {

// Measures positions near Jupiter as a viewer sees them. skyFrame derives sky axes from the line
// of sight and the pole, projectOnSky expresses a satellite's vector on them, and insideDisk tests
// that offset against the ellipse from programDisk or iauDisk. The frame and the offset must use
// the same viewer, and the pole must have unit length for viewerLatitudeSine to be a sine.
SkyFrame skyFrame(const Vector3& viewerToJupiter, const Vector3& pole) {
    SkyFrame frame{};
    frame.lineOfSight = unit(viewerToJupiter);
    const double along = dot(pole, frame.lineOfSight);
    frame.north = unit(pole - along * frame.lineOfSight);
    frame.west = cross(frame.lineOfSight, frame.north);
    // The viewer lies in the direction -lineOfSight seen from Jupiter.
    frame.viewerLatitudeSine = -along;
    return frame;
}

SkyOffset projectOnSky(const SkyFrame& frame, const Vector3& viewerToJupiter,
                       const Vector3& viewerToSatellite) {
    const double jupiterDistance = norm(viewerToJupiter);
    const double depth = dot(viewerToSatellite, frame.lineOfSight);
    // Moves the satellite along its ray to Jupiter's distance: at distance 1000 and depth 800 the
    // offsets grow by 1.25, and the third component is -200, negative meaning nearer than Jupiter.
    const double scale = jupiterDistance / depth;
    return {dot(viewerToSatellite, frame.west) * scale, dot(viewerToSatellite, frame.north) * scale,
            depth - jupiterDistance};
}

DiskOutline programDisk() {
    const double equatorial = kmPerAu / jupiterRadiiPerAu;
    return {equatorial, equatorial / static_cast<double>(poleStretch)};
}

DiskOutline iauDisk(double viewerLatitudeSine) {
    const double s2 = viewerLatitudeSine * viewerLatitudeSine;
    // Over the equator (s2 = 0) this gives the polar radius, over a pole (s2 = 1) the equatorial
    // one, a circle.
    const double polar = std::sqrt(jupiterPolarRadiusKm * jupiterPolarRadiusKm * (1.0 - s2) +
                                   jupiterEquatorialRadiusKm * jupiterEquatorialRadiusKm * s2);
    return {jupiterEquatorialRadiusKm, polar};
}

bool insideDisk(const SkyOffset& offset, const DiskOutline& disk) {
    const double u = offset.x / disk.equatorialKm;
    const double v = offset.y / disk.polarKm;
    // A point exactly on the outline counts as outside.
    return u * u + v * v < 1.0;
}

}  // namespace vantrel
