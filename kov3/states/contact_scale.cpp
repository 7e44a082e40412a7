// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/states/contact_scale.hpp"

#include "ephem/body_constants.hpp"
#include "kov3/states/satellite_geometry.hpp"

namespace vantrel {

ContactScale monthContactScale(const SecondFlagSource& source, const TermStore& terms, int year,
                               int month) {
    const CalendarDate middle{static_cast<int16_t>(year), static_cast<int16_t>(month), 15.0};
    const InstantPlanets planets = instantPlanets(terms, middle);
    return {source.viewUnitKm(), source.diskStretch(), planets.jupiterHelio.radius * kmPerAu};
}

}  // namespace vantrel
