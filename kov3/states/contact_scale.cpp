// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/states/contact_scale.hpp"

#include <cmath>

#include "ephem/angle_helpers.hpp"
#include "ephem/body_constants.hpp"
#include "ephem/julian_day.hpp"
#include "kov3/states/satellite_geometry.hpp"

namespace vantrel {

// Gathers a month's view unit, disk stretch and distance from Jupiter to the Sun into one
// ContactScale. This overload reads the distance from the planetary terms; the other is handed it,
// and jupiterSunKm can work it out from geocentric places. Both calculations use day 15 at 0h, one
// distance standing for the whole month.
ContactScale monthContactScale(const SecondFlagSource& source, const TermStore& terms, int year,
                               int month) {
    const CalendarDate middle{static_cast<int16_t>(year), static_cast<int16_t>(month), 15.0};
    const InstantPlanets planets = instantPlanets(terms, middle);
    return {source.viewUnitKm(), source.diskStretch(), planets.jupiterHelio.radius * kmPerAu};
}

ContactScale monthContactScale(const SecondFlagSource& source, double jupiterSunKm) {
    return {source.viewUnitKm(), source.diskStretch(), jupiterSunKm};
}

double jupiterSunKm(const JupiterAndSunSource& bodies, int year, int month) {
    const CalendarDate middle{static_cast<int16_t>(year), static_cast<int16_t>(month), 15.0};
    const JupiterAndSun places = bodies.geocentric(calendarToJD(middle));
    const Vector3 jupiter = sphericalToRect(places.jupiter);
    const Vector3 sun = sphericalToRect(places.sun);
    // Both places are seen from the Earth, so subtracting them cancels the Earth and leaves the
    // vector from the Sun to Jupiter.
    const double dx = jupiter.x - sun.x;
    const double dy = jupiter.y - sun.y;
    const double dz = jupiter.z - sun.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) * kmPerAu;
}

}  // namespace vantrel
