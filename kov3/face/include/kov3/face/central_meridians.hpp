// SPDX-License-Identifier: GPL-3.0-or-later
// The longitudes of Jupiter's central meridian in Systems I, II and III as
// seen from the Earth's centre, and the models that give them at an instant.
#pragma once

#include <string>

#include "ephem/shared_types.hpp"
#include "ephem/term_store.hpp"

namespace vantrel::face {

// The central meridian's longitude in each system, degrees in [0, 360).
struct CentralMeridians {
    double systemIDeg;
    double systemIIDeg;
    double systemIIIDeg;
};

// The central meridians for a viewer in a given direction from Jupiter.
// Given:    the vector from Jupiter's centre, when the light left it, to the
//           viewer, on the ICRS axes (any unit); dEmission, days of TDB from
//           J2000.0 at the instant the light left Jupiter.
// Returned: the sub-viewer longitude in each system, measured westward (the
//           longitude that increases on the central meridian as the planet
//           turns): W - xi, where W is the system's prime meridian angle at
//           dEmission and xi the viewer's direction projected on Jupiter's
//           equator, counted eastward from the equator's node on the ICRS
//           equator. Jupiter's pole is taken at dEmission.
// Notes:    the direction is geometric: aberration turns the whole field and
//           leaves the point at the disk's centre unchanged. The rotation
//           elements are jupiter_rotation.hpp's.
// Reference: the definitions of the IAU working group (Archinal et al.,
//           Celest. Mech. Dyn. Astr. 130:22 (2018)).
CentralMeridians centralMeridians(const Vector3& jupiterToViewer, double dEmission);

// Where the Earth's centre is seen from Jupiter: the vector from Jupiter's
// centre, when the light left it, to the Earth, on the ICRS axes (any unit),
// and that instant in days of TDB from J2000.0.
struct EarthFromJupiter {
    Vector3 jupiterToEarth;
    double dEmission;
};

// A model of Jupiter's place as seen from the Earth, giving the central
// meridians at any instant of UT.
class MeridianSource {
  public:
    virtual ~MeridianSource() = default;
    // The Earth as seen from Jupiter at a JD of UT.
    virtual EarthFromJupiter earthAt(double jdUT) const = 0;
    // A short name of the model for the products' headers.
    virtual std::string modelName() const = 0;
    // The central meridians seen from the Earth's centre at a JD of UT.
    virtual CentralMeridians at(double jdUT) const {
        const EarthFromJupiter earth = earthAt(jdUT);
        return centralMeridians(earth.jupiterToEarth, earth.dEmission);
    }
};

// How far longitude a lies past longitude b, in degrees in (-180, 180].
double longitudeDifferenceDeg(double a, double b);

// Where a feature of Jupiter's surface appears on the disk.
struct DiskPoint {
    double x;  // toward the west, in equatorial radii
    double y;  // toward the projected north pole, in polar radii
    bool facesViewer;
};

// A feature at a System II longitude and a planetographic latitude, seen by
// the viewer of the given direction.
// Given:    the viewer as seen from Jupiter; the longitude and latitude in
//           degrees (south negative).
// Returned: its place on the disk in the units of the disk's outline (the
//           unit circle), and whether it lies on the hemisphere that faces
//           the viewer.
// Notes:    the spheroid (71492 km by 66854 km, the IAU's) is taken as the
//           unit sphere stretched along the pole, and the stretch applied
//           along the projected pole: exact when the viewer is in Jupiter's
//           equatorial plane, off by under 0.003 radius at the 4 degrees
//           the Earth reaches from it. Good for drawing, not for timing.
DiskPoint featureOnDisk(const EarthFromJupiter& viewer, double longitudeIIDeg, double latitudeDeg);

// The analytical theory's model: the Earth and Jupiter from the planetary
// term store (ecliptic and equinox of date), turned to the ICRS by the mean
// obliquity and the precession of the equator, Jupiter taken one light time
// earlier (iterated), and the program's Delta T.
// Notes:    against the precise model (Swiss Ephemeris, observed Delta T) at
//           seven instants from 1950 to 2090 the meridians differ by the two
//           Delta Ts' difference times the rotation (the program's Delta T is
//           58 s above the observed one in 2019: 0.58 deg) and by less than
//           0.0005 deg beyond it (kov3_face_precise_tests).
class TheoryMeridians final : public MeridianSource {
  public:
    // Given a term store with the Earth (3) and Jupiter (5) loaded; it must
    // outlive the source.
    explicit TheoryMeridians(const TermStore& store) : store_(store) {}
    EarthFromJupiter earthAt(double jdUT) const override;
    std::string modelName() const override;

  private:
    const TermStore& store_;
};

}  // namespace vantrel::face
