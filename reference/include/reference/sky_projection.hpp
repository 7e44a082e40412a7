// SPDX-License-Identifier: GPL-3.0-or-later
// A satellite projected on the sky plane through Jupiter's centre, and the
// tests of the disk that the reference models apply to it.
#pragma once

#include "ephem/shared_types.hpp"

namespace vantrel {

// The satellite relative to Jupiter as one viewer sees it, in km: x toward the
// west along Jupiter's projected equator, y toward the projected north pole,
// z along the line of sight, positive when the satellite is beyond Jupiter's
// centre (away from the viewer, as in the theory's apparent frame; the
// program's SatelliteView, z toward the viewer, has the opposite sign). Unlike
// the program's frame, y is not stretched. x and y are the central projection
// on the plane through Jupiter's centre perpendicular to the line of sight
// (the apparent offset scaled to Jupiter's distance); z is not scaled.
struct SkyOffset {
    double x;
    double y;
    double z;
};

// The frame of the sky at Jupiter: the unit line of sight from the viewer to
// Jupiter's centre, the unit vectors west and toward the projected pole, and
// the sine of the viewer's jovicentric latitude (above Jupiter's equator).
struct SkyFrame {
    Vector3 lineOfSight;
    Vector3 west;
    Vector3 north;
    double viewerLatitudeSine;
};

// Given the vector from the viewer to Jupiter's centre and Jupiter's unit
// pole vector, both on the same axes. Returns the sky frame.
SkyFrame skyFrame(const Vector3& viewerToJupiter, const Vector3& pole);

// Given the vectors from the viewer to Jupiter's centre and to the satellite
// (km) and the frame of the first. Returns the centrally projected offset.
SkyOffset projectOnSky(const SkyFrame& frame, const Vector3& viewerToJupiter,
                       const Vector3& viewerToSatellite);

// Jupiter's outline on the sky plane: an ellipse with its axes along x and y.
struct DiskOutline {
    double equatorialKm;
    double polarKm;
};

// The program's disk: an equatorial radius of 1 AU / jupiterRadiiPerAu, the
// polar one smaller by poleStretch, whatever the viewer's latitude.
DiskOutline programDisk();

// The IAU spheroid (71492 km and 66854 km) projected for a viewer at the
// given jovicentric latitude: the polar semi-axis grows toward the equatorial
// one as the viewer leaves Jupiter's equatorial plane.
// Reference: the radii of Jupiter's one-bar surface in B.A. Archinal et al.,
//           "Report of the IAU Working Group on Cartographic Coordinates and
//           Rotational Elements: 2015", Celest. Mech. Dyn. Astr. 130:22 (2018).
DiskOutline iauDisk(double viewerLatitudeSine);

// True when the offset lies strictly inside the outline.
bool insideDisk(const SkyOffset& offset, const DiskOutline& disk);

}  // namespace vantrel
