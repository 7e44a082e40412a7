// SPDX-License-Identifier: GPL-3.0-or-later
// Greenwich mean sidereal time by the IAU 1982 expression.
#include "ephem/sidereal_time.hpp"

#include "ephem/angle_helpers.hpp"
#include "ephem/constants.hpp"
#include "ephem/julian_day.hpp"

namespace vantrel {

double greenwichMeanSiderealTime(double jdUT) {
    const double T = julianCenturies(jdUT);
    const double days = jdUT - j2000;
    const double degrees =
        280.46061837 + 360.98564736629 * days + (0.000387933 - T / 38710000.0) * T * T;
    return reduceAngle(degrees * degToRad);
}

}  // namespace vantrel
