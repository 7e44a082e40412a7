// SPDX-License-Identifier: GPL-3.0-or-later
// The Earth's and Jupiter's series checked against their known orbits.
#include "ephem/term_plausibility.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "ephem/angle_helpers.hpp"
#include "ephem/constants.hpp"
#include "ephem/planet_position.hpp"

namespace vantrel {

namespace {

// Refuses a store whose terms give the Earth or Jupiter an impossible orbit. checkOrbit first
// looks at two single terms, which costs little, then computes whole positions over the checked
// years; the first value outside its span ends the check with a TermFileError from refuse. Both
// planets must be loaded beforehand, since a block without terms yields 0, which lies in neither
// planet's axis span. The store is only read.
constexpr int longitude = 1;
constexpr int latitude = 2;
constexpr int radiusVector = 3;

struct Span {
    double low;
    double high;
    // Both ends belong to the span. A NaN fails both comparisons, so it is refused like a value
    // out of range.
    bool holds(double value) const { return value >= low && value <= high; }
};

// What is known of one planet, in the units of the checks.
struct KnownOrbit {
    int16_t planet;
    const char* name;
    Span semiMajorAxisAu;  // the largest radius term of power 0
    Span meanMotion;       // the largest longitude term of power 1, rad per millennium
    Span distanceAu;       // from the Sun at any epoch
    Span dailyMotionDeg;   // in longitude over one day
    double largestLatitudeDeg;
};

// The rows as the header gives them.
constexpr std::array<KnownOrbit, 2> knownOrbits = {{
    {3, "the Earth", {0.99, 1.01}, {6220.49, 6346.15}, {0.97, 1.03}, {0.95, 1.05}, 0.01},
    {5, "Jupiter", {5.150, 5.255}, {524.39, 534.99}, {4.8, 5.6}, {0.07, 0.10}, 1.6},
}};

constexpr std::array<int, 11> checkedYears = {0,    1000, 2000, 3000, 4000, 5000,
                                              6000, 7000, 8000, 9000, 9999};

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

[[noreturn]] void refuse(const TermStore& store, const KnownOrbit& orbit, const std::string& what,
                         double value, Span span, const char* unit) {
    throw TermFileError(
        store.termDirectory() + "planets.dat: " + orbit.name + "'s " + what + " comes out " +
        number(value) + " " + unit + ", where it lies between " + number(span.low) + " and " +
        number(span.high) + " " + unit +
        ": these terms do not describe the planets (a damaged or zero-filled copy?)");
}

// The block's term of largest amplitude, or 0 for an empty block.
double largestAmplitude(const TermStore& store, int16_t planet, int coordinate, int power) {
    const TermBlock& block = store.block(planet, coordinate, power);
    double largest = 0.0;
    // A block's slots begin at start + 1, so k counts from 1; a count of zero or less skips the
    // loop.
    for (int k = 1; k <= block.count; ++k) {
        const double amplitude = store.slot(block.start + k).amplitude;
        // Compared by size but kept with its sign, so a dominant negative term fails the positive
        // spans instead of passing as its absolute value.
        if (std::fabs(amplitude) > std::fabs(largest)) {
            largest = amplitude;
        }
    }
    return largest;
}

void checkOrbit(const TermStore& store, const KnownOrbit& orbit) {
    const double axis = largestAmplitude(store, orbit.planet, radiusVector, 0);
    if (!orbit.semiMajorAxisAu.holds(axis)) {
        refuse(store, orbit, "semi-major axis (its largest radius term)", axis,
               orbit.semiMajorAxisAu, "AU");
    }
    const double motion = largestAmplitude(store, orbit.planet, longitude, 1);
    if (!orbit.meanMotion.holds(motion)) {
        refuse(store, orbit, "mean motion (its largest longitude term of power 1)", motion,
               orbit.meanMotion, "rad per millennium");
    }
    for (const int year : checkedYears) {
        // Centuries from 2000: year 0 gives -20 and year 9999 gives 79.99.
        const double T = (year - 2000) / 100.0;
        const SphericalPos now = heliocentricPosition(store, orbit.planet, T);
        const SphericalPos dayLater =
            heliocentricPosition(store, orbit.planet, T + 1.0 / daysPerJulianCentury);
        const std::string when = " in the year " + std::to_string(year);
        if (!orbit.distanceAu.holds(now.radius)) {
            refuse(store, orbit, "distance from the Sun" + when, now.radius, orbit.distanceAu,
                   "AU");
        }
        // The remainder lies within half a turn of zero, so a day that crosses the zero of
        // longitude still gives a small step: from 359.5 to 0.5 degrees the difference is -359,
        // which becomes 1.
        const double daily = std::remainder(dayLater.lon - now.lon, 2.0 * pi) / degToRad;
        if (!orbit.dailyMotionDeg.holds(daily)) {
            refuse(store, orbit, "motion in longitude over a day" + when, daily,
                   orbit.dailyMotionDeg, "degrees");
        }
        const double latitudeDeg = std::fabs(now.lat) / degToRad;
        // Negating <= also refuses a NaN latitude, which a plain > would let through.
        if (!(latitudeDeg <= orbit.largestLatitudeDeg)) {
            refuse(store, orbit, "latitude" + when, now.lat / degToRad,
                   {-orbit.largestLatitudeDeg, orbit.largestLatitudeDeg}, "degrees");
        }
    }
}

}  // namespace

void checkEarthAndJupiterTerms(const TermStore& store) {
    for (const KnownOrbit& orbit : knownOrbits) {
        checkOrbit(store, orbit);
    }
}

}  // namespace vantrel
