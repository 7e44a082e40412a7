// SPDX-License-Identifier: GPL-3.0-or-later
#include "synthetic_month.hpp"

#include <cmath>
#include <numbers>

namespace vantrel::chart::testing {

namespace {

struct Orbit {
    double periodHours;
    double radius;  // Jupiter equatorial radii
    double phase;   // radians at 0h of day 1
};
constexpr Orbit orbits[chartSatelliteCount] = {
    {42.459, 5.9, 0.3}, {85.228, 9.4, 2.0}, {171.71, 15.0, 4.0}, {400.54, 26.4, 5.5}};
// Being positive, it puts the Sun's view ahead of the Earth's: a shadow crosses before its
// satellite, and an eclipse begins before the occultation. For the first orbit the lead is 0.12 /
// (2 pi) * 42.459, about 0.81 hours.
constexpr double sunAngle = 0.12;  // radians between the two views

// The y passed in is already stretched, which turns the flattened disk into a unit circle. The
// limb itself counts as outside.
bool onDisk(double x, double y) { return x * x + y * y < 1.0; }

}  // namespace

bool inTransit(const SatelliteSample& satellite) {
    return satellite.nearer && onDisk(satellite.x, satellite.y);
}

void SyntheticSource::sampleAt(double hours, InstantSample& sample) {
    sample.hours = hours;
    for (int k = 0; k < chartSatelliteCount; ++k) {
        const Orbit& orbit = orbits[k];
        double angle = 2.0 * std::numbers::pi * hours / orbit.periodHours + orbit.phase;
        SatelliteSample& satellite = sample.satellites[k];
        satellite.x = orbit.radius * std::sin(angle);
        satellite.y = 0.03 * orbit.radius * std::cos(angle) * syntheticStretch;
        satellite.nearer = std::cos(angle) > 0.0;
        satellite.shadowX = orbit.radius * std::sin(angle + sunAngle);
        satellite.shadowY = 0.03 * orbit.radius * std::cos(angle + sunAngle) * syntheticStretch;
        bool sunNearer = std::cos(angle + sunAngle) > 0.0;
        bool sunDisk = onDisk(satellite.shadowX, satellite.shadowY);
        // The same place in front of the disk and behind it differs only in the sign of the
        // cosine, so the nearer flag separates transit from occultation, and sunNearer does so for
        // shadow and eclipse.
        satellite.occulted = !satellite.nearer && onDisk(satellite.x, satellite.y);
        satellite.eclipsed = !sunNearer && sunDisk;
        satellite.shadowOnDisk = sunNearer && sunDisk;
    }
}

MonthData syntheticMonth(int stepMinutes) {
    SyntheticSource source;
    MonthData month;
    month.title = "a made-up month";
    month.dayCount = 31;
    month.stretch = syntheticStretch;
    month.samples = sampleMonth(source, month.dayCount, stepMinutes);
    // Each sample is compared with the one before, so a state already true in the first sample
    // gets no start event. Events come out in order of time, then satellite.
    for (std::size_t i = 1; i < month.samples.size(); ++i) {
        for (int k = 0; k < chartSatelliteCount; ++k) {
            const SatelliteSample& before = month.samples[i - 1].satellites[k];
            const SatelliteSample& now = month.samples[i].satellites[k];
            auto add = [&](bool was, bool is, const char* start, const char* end) {
                if (was != is) {
                    month.events.push_back({month.samples[i].hours, k + 1, is ? start : end});
                }
            };
            add(inTransit(before), inTransit(now), "TrI", "TrE");
            add(before.shadowOnDisk, now.shadowOnDisk, "ShI", "ShE");
            // As in the real tables, no eclipse change while occulted and no
            // occultation change while eclipsed.
            if (!now.occulted) {
                add(before.eclipsed, now.eclipsed, "EcD", "EcR");
            }
            if (!now.eclipsed) {
                add(before.occulted, now.occulted, "OcD", "OcR");
            }
        }
    }
    return month;
}

}  // namespace vantrel::chart::testing
