// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/face/precise_meridians.hpp"

#include <cmath>

#include "ephem/constants.hpp"
#include "ephem/time_units.hpp"

namespace vantrel::face {
// Holds the Earth at the instant of observation and moves only Jupiter back by the light time, so
// the vector joins two different instants.
EarthFromJupiter PreciseMeridians::earthAt(double jdUT) const {
    const double jdTT = jdUT + ephemeris_.observedDeltaT(jdUT) / secondsPerDay;
    const Vector3 earth = ephemeris_.heliocentric(ReferenceBody::Earth, jdTT);
    double lightDays = 0.0;
    Vector3 toEarth{};
    // The first pass uses Jupiter's place with no light time; each later pass shrinks the error by
    // roughly Jupiter's speed over that of light.
    for (int pass = 0; pass < 3; ++pass) {
        const Vector3 jupiter = ephemeris_.heliocentric(ReferenceBody::Jupiter, jdTT - lightDays);
        toEarth = {earth.x - jupiter.x, earth.y - jupiter.y, earth.z - jupiter.z};
        // Dividing by km/s requires the positions in kilometres.
        lightDays =
            std::sqrt(toEarth.x * toEarth.x + toEarth.y * toEarth.y + toEarth.z * toEarth.z) /
            speedOfLightKmPerS / secondsPerDay;
    }
    return {toEarth, jdTT - lightDays - j2000};
}

std::string PreciseMeridians::modelName() const {
    return "Swiss Ephemeris (JPL-based), observed Delta T";
}

}  // namespace vantrel::face
