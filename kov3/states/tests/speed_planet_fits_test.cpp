// SPDX-License-Identifier: GPL-3.0-or-later
// The light time proved from the fit of Jupiter against the light time from
// Jupiter's series: the same bits at every minute of months over the accepted
// years, and no value where a rounding step lies within the bound.
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ephem/constants.hpp"
#include "ephem/planet_position.hpp"
#include "kov3/states/instant_views.hpp"
#include "kov3/states/planet_fits.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/test_support/sweep_instants.hpp"

namespace vantrel {
namespace {

using testing::sweepInstants;

const std::string termDirectory = SPEED_TERM_FILE_DIR;

#ifdef SPEED_SHORT_SWEEPS
constexpr int sweptDays = 1;  // the sanitizer build
#else
constexpr int sweptDays = 4;
#endif

bool sameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

bool samePosition(const SphericalPos& a, const SphericalPos& b) {
    return sameBits(a.lon, b.lon) && sameBits(a.lat, b.lat) && sameBits(a.radius, b.radius);
}

struct Month {
    int month;
    int year;
};

// The dialogue's first and last months, both Delta T jumps (1620, 2000), and
// months spread over the years between, Jupiter near and far.
const Month months[] = {{1, 0},    {6, 948},  {12, 1619}, {3, 1800}, {9, 1900},
                        {1, 2000}, {3, 2024}, {10, 2026}, {7, 2100}, {12, 2199},
                        {5, 3500}, {8, 6000}, {2, 8500},  {12, 9999}};

// Every minute of each month's first days in the sweep's order: the light time
// the fits prove is the one the series give, the planets of the instant are
// those of the full evaluation bit for bit, and the flag views give the flags
// of the full views; nearly every instant is proved, and nearly every flag
// view comes from the fitted Jupiter.
TEST(PlanetFits, SameBitsAsTheSeriesOverTheAcceptedYears) {
    GeometryState state{TermStore{}, ArgumentStore{}};
    loadSweepTerms(state, termDirectory);
    const TermStore& terms = state.terms;
    for (const Month& m : months) {
        SCOPED_TRACE(std::to_string(m.month) + "/" + std::to_string(m.year));
        PlanetFits proving;
        PlanetFits evaluating;
        PlanetFits flagging;
        ArgumentStore fullArguments;
        ArgumentStore flagArguments;
        int proved = 0;
        int fittedViews = 0;
        const std::vector<CalendarDate> instants = sweepInstants(m.month, m.year, sweptDays);
        for (const CalendarDate& instant : instants) {
            const double T = dynamicalCenturies(instant);
            const SphericalPos earth = heliocentricPosition(terms, earthPlanet, T);
            const float summed = roundedLightTime(
                geocentricPosition(heliocentricPosition(terms, jupiterPlanet, T), earth).radius);
            const std::optional<float> fitted = proving.lightTime(terms, T, earth);
            if (fitted) {
                ++proved;
                ASSERT_EQ(std::bit_cast<uint32_t>(*fitted), std::bit_cast<uint32_t>(summed))
                    << "day " << instant.day;
            }
            const InstantPlanets full = planetsAtDynamicalTime(terms, T);
            const InstantPlanets fast = planetsAtDynamicalTime(terms, evaluating, T);
            ASSERT_TRUE(sameBits(full.retardedT, fast.retardedT) &&
                        samePosition(full.jupiterGeo, fast.jupiterGeo) &&
                        samePosition(full.jupiterHelio, fast.jupiterHelio))
                << "day " << instant.day;

            InstantViews fullViews{};
            InstantViews fittedViewsAt{};
            instantViews(terms, fullArguments, instant, fullViews);
            fittedViews += flagViews(terms, flagging, flagArguments, instant, fittedViewsAt);
            SweepFlags fullFlags{};
            SweepFlags fittedFlags{};
            flagsFromInstantViews(fullViews, fullFlags);
            flagsFromInstantViews(fittedViewsAt, fittedFlags);
            ASSERT_EQ(fittedFlags, fullFlags) << "day " << instant.day;
        }
        EXPECT_GT(proved, 0.98 * static_cast<double>(instants.size()));
        EXPECT_GT(fittedViews, 0.95 * static_cast<double>(instants.size()));
    }
}

TEST(PlanetFits, CertifiedOnlyWhereNoRoundingStepIsNear) {
    // A step of the single-precision light time (the distance at which it
    // rounds from one float to the next) and the middle of the distances that
    // give the next float, half a step's width from either end.
    const float below = roundedLightTime(5.0);
    const float above = std::nextafter(below, 1.0f);
    const float further = std::nextafter(above, 1.0f);
    const double step = (0.5 * (static_cast<double>(below) + above)) / lightCenturiesPerAU;
    const double middle = static_cast<double>(above) / lightCenturiesPerAU;
    const double stepWidth = (static_cast<double>(further) - above) / lightCenturiesPerAU;  // AU

    struct Case {
        double distance;
        double bound;
        std::optional<float> expected;
        const char* what;
    };
    const Case cases[] = {
        {middle, 0.0, above, "no bound: the plain rounding"},
        {middle, 0.25 * stepWidth, above, "the whole interval inside one step"},
        {middle, 0.75 * stepWidth, std::nullopt, "the interval reaching both neighbours"},
        {step, 1e-12, std::nullopt, "a step within 1e-12 AU"},
        {middle, -1e-12, std::nullopt, "a negative bound"},
        {middle, NAN, std::nullopt, "a bound not a number"},
        {INFINITY, 1e-12, std::nullopt, "an infinite distance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<float> result = certifiedLightTime(c.distance, c.bound);
        ASSERT_EQ(result.has_value(), c.expected.has_value());
        if (result) {
            EXPECT_EQ(std::bit_cast<uint32_t>(*result), std::bit_cast<uint32_t>(*c.expected));
        }
    }
}

// A fit belongs to the contents of the store it was made from: reloaded (the
// same files, a new contents number), the store is not read through the old
// fit, and the next light time fits again.
TEST(PlanetFits, AFitBelongsToTheStoreContents) {
    GeometryState state{TermStore{}, ArgumentStore{}};
    loadSweepTerms(state, termDirectory);
    const double T = 0.24;
    const SphericalPos earth = heliocentricPosition(state.terms, earthPlanet, T);
    PlanetFits fits;
    EXPECT_FALSE(fits.jupiterAt(state.terms, T)) << "before any fit";
    EXPECT_TRUE(fits.lightTime(state.terms, T, earth));
    EXPECT_TRUE(fits.jupiterAt(state.terms, T));
    EXPECT_FALSE(fits.jupiterAt(state.terms, T + 1.0)) << "outside the span";
    // Read from the files again (loadSweepTerms would copy the store it kept).
    state.terms.openPlanetTerms(termDirectory);
    state.terms.loadPlanetTerms(jupiterPlanet);
    state.terms.loadPlanetTerms(earthPlanet);
    EXPECT_FALSE(fits.jupiterAt(state.terms, T)) << "after the reload";
    EXPECT_TRUE(fits.lightTime(state.terms, T, earth)) << "fitted again";
}

// Instants asked for back and forth across a span's end (the workers take a
// slice's end before its inside) get from the kept fits what a fresh set of
// fits gives them, bit for bit; Jupiter is read only through the fit of the
// last light time's span, so what a fit gives never depends on which spans
// happen to be kept.
TEST(PlanetFits, KeptSpansGiveWhatFreshFitsGive) {
    GeometryState state{TermStore{}, ArgumentStore{}};
    loadSweepTerms(state, termDirectory);
    // A common end of Jupiter's and the Earth's spans (32 days are 16 of 2).
    const double end = 273.0 * PlanetFits::jupiterSpanDays / daysPerJulianCentury;
    const double before = end - 1e-5;
    const double after = end + 1e-5;
    PlanetFits kept;
    for (const double T : {before, after, before, after, after, before}) {
        const SphericalPos earth = heliocentricPosition(state.terms, earthPlanet, T);
        PlanetFits fresh;
        const std::optional<FittedPlanet> keptEarth = kept.earthAt(state.terms, T);
        const std::optional<FittedPlanet> freshEarth = fresh.earthAt(state.terms, T);
        ASSERT_TRUE(keptEarth && freshEarth);
        EXPECT_TRUE(samePosition(keptEarth->position, freshEarth->position)) << T;
        EXPECT_TRUE(sameBits(keptEarth->angle, freshEarth->angle)) << T;
        const std::optional<float> keptLight = kept.lightTime(state.terms, T, earth);
        const std::optional<float> freshLight = fresh.lightTime(state.terms, T, earth);
        ASSERT_EQ(keptLight.has_value(), freshLight.has_value()) << T;
        const std::optional<FittedPlanet> keptJupiter = kept.jupiterAt(state.terms, T);
        const std::optional<FittedPlanet> freshJupiter = fresh.jupiterAt(state.terms, T);
        ASSERT_TRUE(keptJupiter && freshJupiter);
        EXPECT_TRUE(samePosition(keptJupiter->position, freshJupiter->position)) << T;
        EXPECT_TRUE(sameBits(keptJupiter->radius, freshJupiter->radius)) << T;
        const double other = T == before ? after : before;
        EXPECT_FALSE(kept.jupiterAt(state.terms, other)) << "read through a span kept aside";
    }
}

}  // namespace
}  // namespace vantrel
