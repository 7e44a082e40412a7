// SPDX-License-Identifier: GPL-3.0-or-later
// The position angle of Jupiter's north pole.
#include "ephem/jupiter_pole.hpp"

#include <cmath>

#include "ephem/angle_helpers.hpp"
#include "ephem/jupiter_and_sun.hpp"
#include "ephem/sky_coordinates.hpp"

namespace vantrel {

double jupiterNorthPositionAngle(const TermStore& store, double jdUT) {
    return jupiterNorthPositionAngle(TermStoreJupiterAndSun(store), jdUT);
}

// Jupiter's direction, the obliquity and the pole all use the T returned by the source, so they
// refer to one instant.
double jupiterNorthPositionAngle(const JupiterAndSunSource& source, double jdUT) {
    const JupiterAndSun bodies = source.geocentric(jdUT);
    const EquatorialPos jupiter = eclipticToEquatorial(
        bodies.jupiter.lon, bodies.jupiter.lat, bodies.jupiter.radius, meanObliquity(bodies.T));
    // The pole drifts linearly from J2000: at T = 0.25 it stands at 268.0265 and 64.4959 degrees.
    const double alpha0 = (268.00 + 0.1061 * bodies.T) * degToRad;
    const double delta0 = (64.50 - 0.0164 * bodies.T) * degToRad;
    const double dAlpha = alpha0 - jupiter.rightAscension;
    // This is the bearing from Jupiter to the pole, from north through east. With equal right
    // ascensions and the pole further north it is 0; a pole to the west gives a negative angle,
    // which reduceAngle wraps.
    const double angle =
        std::atan2(std::cos(delta0) * std::sin(dAlpha),
                   std::sin(delta0) * std::cos(jupiter.declination) -
                       std::cos(delta0) * std::sin(jupiter.declination) * std::cos(dAlpha));
    return reduceAngle(angle);
}

}  // namespace vantrel
