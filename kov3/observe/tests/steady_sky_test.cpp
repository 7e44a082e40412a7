// SPDX-License-Identifier: GPL-3.0-or-later
// The rate bounds that let the header's searches skip evaluations, against
// the rates of the computed altitudes and elongation themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "ephem/angle_helpers.hpp"
#include "ephem/jupiter_and_sun.hpp"
#include "kov3/observe/listed_event.hpp"
#include "kov3/observe/steady_sky.hpp"
#include "shipped_planet_terms.hpp"

namespace vantrel::observe {
namespace {

TEST(SteadySky, RateBoundsHoldForTheComputedAngles) {
    const TermStore store = loadedStore();
    const TermStoreJupiterAndSun bodies(store);
    // The fastest altitudes are at the equator; a site near the pole and
    // one at mid-latitude for the rest, each within its own bound too. Minute steps over a day at
    // each solstice and equinox of years around the model's range.
    const ObserverSite sites[] = {{0.0, 0.0, 0.0}, {48.85, 2.35, 35.0}, {-78.0, 166.0, 0.0}};
    double fastestAltitude = 0.0;
    for (int year : {1700, 1900, 2024, 2150, 2299}) {
        for (int month : {3, 6, 9, 12}) {
            for (const ObserverSite& site : sites) {
                for (int minute = 0; minute < 1440; minute += 7) {
                    const UtSeconds t = utInstant(year, month, 21) + std::chrono::minutes(minute);
                    const SiteView now = siteViewAt(bodies, site, t, VisibilityLimits{});
                    const SiteView later =
                        siteViewAt(bodies, site, t + std::chrono::minutes(1), VisibilityLimits{});
                    const double fastest =
                        std::max(std::abs(later.sunAltitudeDeg - now.sunAltitudeDeg),
                                 std::abs(later.jupiterAltitudeDeg - now.jupiterAltitudeDeg));
                    fastestAltitude = std::max(fastestAltitude, fastest);
                    EXPECT_LT(fastest / 60.0, siteAltitudeRateBoundDegPerSecond(site.latitudeDeg))
                        << "latitude " << site.latitudeDeg << ", " << formatUtc(t);
                }
            }
        }
    }
    EXPECT_LT(fastestAltitude / 60.0, altitudeRateBoundDegPerSecond);

    // The elongation over a synodic cycle and more, an hour apart each day.
    double fastestElongation = 0.0;
    const auto elongation = [&](UtSeconds t) {
        const JupiterAndSun b = bodies.geocentric(julianDay(t));
        return angularSeparation(b.jupiter, b.sun) / degToRad;
    };
    for (UtSeconds t = utInstant(2023, 1, 1); t < utInstant(2025, 3, 1);
         t += std::chrono::days(1)) {
        fastestElongation = std::max(
            fastestElongation, std::abs(elongation(t + std::chrono::hours(1)) - elongation(t)));
    }
    EXPECT_LT(fastestElongation / 3600.0, elongationRateBoundDegPerSecond);

    // The elongation's cosine's second differences a day apart over the same
    // cycle, through conjunction (May 2024) and opposition (December 2024).
    double sharpestCosine = 0.0;
    const auto cosine = [&](UtSeconds t) { return std::cos(elongation(t) * degToRad); };
    const std::chrono::days day{1};
    for (UtSeconds t = utInstant(2023, 1, 2); t < utInstant(2025, 3, 1); t += day) {
        sharpestCosine =
            std::max(sharpestCosine, std::abs(cosine(t + day) - 2.0 * cosine(t) + cosine(t - day)));
    }
    EXPECT_LT(sharpestCosine / (86400.0 * 86400.0), elongationCosineAccelerationBoundPerSecond2);
    EXPECT_GT(sharpestCosine / (86400.0 * 86400.0),
              elongationCosineAccelerationBoundPerSecond2 / 10.0);
}

// The altitude's rate from the sky's turning and the bound of its second
// derivative, against central differences of the computed altitudes, and
// the spans after and before an instant that steadyAhead proves, against the
// altitude at their ends, for limits just above and just below each body.
TEST(SteadySky, TurningRateAndAccelerationHoldForTheComputedAltitudes) {
    const TermStore store = loadedStore();
    const TermStoreJupiterAndSun bodies(store);
    const ObserverSite sites[] = {
        {0.0, 0.0, 0.0}, {48.85, 2.35, 35.0}, {69.65, 18.96, 10.0}, {-78.0, 166.0, 0.0}};
    const auto skyAt = [&](const ObserverSite& site, UtSeconds t) {
        const double jd = julianDay(t);
        return jupiterAndSunAtSite(bodies.geocentric(jd), site.geodetic(), jd);
    };
    const auto altitudes = [&](const ObserverSite& site, UtSeconds t) {
        const SkyAtSite sky = skyAt(site, t);
        return std::array{sky.sun.altitude / degToRad, sky.jupiter.altitude / degToRad};
    };
    int provedSpans = 0;
    for (int year : {1800, 2024, 2199}) {
        for (int month : {3, 6, 12}) {
            for (const ObserverSite& site : sites) {
                for (int minute = 0; minute < 1440; minute += 37) {
                    const UtSeconds t = utInstant(year, month, 21) + std::chrono::minutes(minute);
                    const SkyAtSite sky = skyAt(site, t);
                    const std::array now{sky.sun.altitude / degToRad,
                                         sky.jupiter.altitude / degToRad};
                    const std::array azimuths{sky.sun.azimuth / degToRad,
                                              sky.jupiter.azimuth / degToRad};
                    const auto before = altitudes(site, t - std::chrono::seconds(10));
                    const auto after = altitudes(site, t + std::chrono::seconds(10));
                    const auto earlier = altitudes(site, t - std::chrono::seconds(300));
                    const auto later = altitudes(site, t + std::chrono::seconds(300));
                    for (std::size_t body = 0; body < 2; ++body) {
                        if (std::abs(now[body]) > 36.0) {
                            continue;
                        }
                        const double turning =
                            turningAltitudeRateDegPerSecond(site.latitudeDeg, azimuths[body]);
                        const double rate = (after[body] - before[body]) / 20.0;
                        EXPECT_LT(std::abs(rate - turning), turningRateSlackDegPerSecond)
                            << "latitude " << site.latitudeDeg << ", " << formatUtc(t);
                        const double acceleration =
                            (later[body] - 2.0 * now[body] + earlier[body]) / (300.0 * 300.0);
                        EXPECT_LT(std::abs(acceleration), altitudeAccelerationBoundDegPerSecond2)
                            << "latitude " << site.latitudeDeg << ", " << formatUtc(t);
                        // Ahead of the instant, and before it with the rate
                        // negated.
                        for (const double offset : {-0.05, 0.05}) {
                            const double limit = now[body] + offset;
                            for (const int direction : {1, -1}) {
                                const std::chrono::seconds span =
                                    steadyAhead(now[body], 0.0, limit, direction * turning);
                                if (span.count() == 0) {
                                    continue;
                                }
                                ++provedSpans;
                                const double end = altitudes(site, t + direction * span)[body];
                                EXPECT_EQ(end > limit, now[body] > limit)
                                    << "latitude " << site.latitudeDeg << ", " << formatUtc(t)
                                    << ", " << direction * span.count() << " s";
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(provedSpans, 100);
}

// The spans of the sky's turning, against the computed altitudes at their
// ends and at points between, for limits near and far on either side of
// each body, from the equator to beyond the polar circles. Each span is
// proved to the computed altitude's own side of the limit, so a sign turned
// round or a span run past the edge fails here.
TEST(SteadySky, TurningSpansHoldForTheComputedAltitudes) {
    const TermStore store = loadedStore();
    const TermStoreJupiterAndSun bodies(store);
    const ObserverSite sites[] = {{0.0, 0.0, 0.0},
                                  {48.85, 2.35, 35.0},
                                  {69.65, 18.96, 10.0},
                                  {-33.87, 151.21, 50.0},
                                  {-78.0, 166.0, 0.0}};
    const auto skyAt = [&](const ObserverSite& site, UtSeconds t) {
        const double jd = julianDay(t);
        return jupiterAndSunAtSite(bodies.geocentric(jd), site.geodetic(), jd);
    };
    int provedSpans = 0;
    int longSpans = 0;
    for (int year : {1800, 2024, 2199}) {
        for (int month : {3, 6, 12}) {
            for (const ObserverSite& site : sites) {
                for (int minute = 0; minute < 1440; minute += 97) {
                    const UtSeconds t = utInstant(year, month, 21) + std::chrono::minutes(minute);
                    const SkyAtSite sky = skyAt(site, t);
                    for (const bool sun : {true, false}) {
                        const HorizontalPos& body = sun ? sky.sun : sky.jupiter;
                        const double altitude = body.altitude / degToRad;
                        for (const double offset : {-30.0, -8.0, -1.5, 1.5, 8.0, 30.0}) {
                            const double limit = altitude + offset;
                            const TurningSpans spans = steadyTurning(
                                altitude, body.azimuth / degToRad, 0.0, limit, site.latitudeDeg);
                            for (const auto span : {spans.after, -spans.before}) {
                                if (span.count() == 0) {
                                    continue;
                                }
                                ++provedSpans;
                                longSpans += std::abs(span.count()) >= 3 * 3600 ? 1 : 0;
                                for (int step = 1; step <= 8; ++step) {
                                    const UtSeconds at = t + span * step / 8;
                                    const SkyAtSite then = skyAt(site, at);
                                    const HorizontalPos& same = sun ? then.sun : then.jupiter;
                                    EXPECT_EQ(same.altitude / degToRad > limit, altitude > limit)
                                        << "latitude " << site.latitudeDeg << ", " << formatUtc(t)
                                        << ", limit " << limit << ", " << (span * step / 8).count()
                                        << " s";
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(provedSpans, 1000);
    EXPECT_GT(longSpans, 300);
}

TEST(SteadySky, InterpolatedPlacesGiveAltitudesWithinTheirBound) {
    const TermStore store = loadedStore();
    const TermStoreJupiterAndSun bodies(store);
    NodeInterpolatedBodies nodes(bodies);
    const ObserverSite sites[] = {{0.0, 0.0, 0.0}, {-33.87, 151.21, 50.0}, {69.65, 18.96, 10.0}};
    // Near the Earth's perihelion and Jupiter's oppositions (2023 Nov 3,
    // 1951 Oct 2), where the directions turn fastest; before 1970 too.
    const UtSeconds starts[] = {utInstant(2024, 1, 1), utInstant(2023, 10, 29),
                                utInstant(1951, 9, 27), utInstant(1800, 6, 1)};
    double largest = 0.0;
    for (const UtSeconds start : starts) {
        for (UtSeconds t = start; t < start + std::chrono::days(10);
             t += std::chrono::minutes(37)) {
            for (const ObserverSite& site : sites) {
                const double jd = julianDay(t);
                const SkyAtSite exact =
                    jupiterAndSunAtSite(bodies.geocentric(jd), site.geodetic(), jd);
                const SkyAtSite near = jupiterAndSunAtSite(nodes.at(t), site.geodetic(), jd);
                largest = std::max({largest, std::abs(exact.sun.altitude - near.sun.altitude),
                                    std::abs(exact.jupiter.altitude - near.jupiter.altitude)});
            }
        }
    }
    EXPECT_LT(largest / degToRad, interpolatedAltitudeErrorDeg);
}

}  // namespace
}  // namespace vantrel::observe
