// SPDX-License-Identifier: GPL-3.0-or-later
// Jupiter's rotation: the direction of its north pole and the prime meridians
// of its three systems of longitude.
#pragma once

#include <array>

#include "ephem/shared_types.hpp"

namespace vantrel::face {

// The systems of longitude, in the order of their numerals.
enum class RotationSystem { I, II, III };
inline constexpr int rotationSystemCount = 3;

// One system's prime meridian: W = atJ2000 + perDay * d degrees, d in days of
// TDB from J2000.0 (JD 2451545.0 TDB), measured eastward along Jupiter's
// equator from the ascending node of the equator on the ICRS equator.
struct PrimeMeridian {
    double atJ2000Deg;
    double degPerDay;
};

// Systems I (the equatorial belt, 877.900 deg/day), II (the rest of the
// visible disk, 870.270 deg/day) and III (1965.0, the radio period,
// 870.5360000 deg/day).
// Reference: System III, B.A. Archinal et al., "Report of the IAU Working
//           Group on Cartographic Coordinates and Rotational Elements: 2015",
//           Celest. Mech. Dyn. Astr. 130:22 (2018); Systems I and II as the
//           working group's earlier reports give them beside System III, on the
//           same pole and node (P.K. Seidelmann et al., Celest. Mech. Dyn.
//           Astr. 82, 83 (2002)).
inline constexpr std::array<PrimeMeridian, rotationSystemCount> primeMeridians = {{
    {67.1, 877.900},
    {43.3, 870.270},
    {284.95, 870.5360000},
}};

// Jupiter's north rotation pole.
// Given:    d, days of TDB from J2000.0.
// Returned: the unit vector of the pole on the ICRS equator.
// Notes:    ephem's jupiterRotationPole at T = d / daysPerJulianCentury (the
//           IAU elements without their periodic terms, as the precise mode's
//           event geometry leaves them out).
Vector3 rotationPole(double d);

// The ascending node of Jupiter's equator on the ICRS equator: the unit
// vector along the ICRS pole crossed with Jupiter's (right ascension of the
// pole plus 90 deg). Given the unit pole.
Vector3 equatorNode(const Vector3& pole);

}  // namespace vantrel::face
