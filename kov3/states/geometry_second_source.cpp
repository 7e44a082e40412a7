// SPDX-License-Identifier: GPL-3.0-or-later
#include "kov3/states/geometry_second_source.hpp"

#include "ephem/body_constants.hpp"
#include "ephem/jupiter_constants.hpp"
#include "kov3/sweep/sweep_clock.hpp"

namespace vantrel {
namespace {}  // namespace

GeometrySecondSource::GeometrySecondSource(const std::string& directory)
    : state_{TermStore([](const std::string&) {}), ArgumentStore{}} {
    loadSweepTerms(state_, directory);
}

void GeometrySecondSource::flagsAtSecond(int year, int month, long second, SweepFlags& flags) {
    SweepViews views{};
    viewsAtSecond(year, month, second, views, flags);
}

void GeometrySecondSource::viewsAtSecond(int year, int month, long second, SweepViews& views,
                                         SweepFlags& flags) {
    const CalendarDate instant = secondToDate(year, month, second);
    for (int k = 1; k <= satelliteCount; ++k) {
        Vector3 earthVector{};
        Vector3 sunVector{};
        satelliteGeometry(state_, static_cast<int16_t>(k), instant, earthVector, sunVector);
        views[k - 1] = {viewFromVector(earthVector), viewFromVector(sunVector)};
        flags[k - 1] = flagsFromViews(views[k - 1].earth, views[k - 1].sun);
    }
}

double GeometrySecondSource::diskStretch() const { return poleStretch; }

double GeometrySecondSource::viewUnitKm() const { return kmPerAu / jupiterRadiiPerAu; }

}  // namespace vantrel
