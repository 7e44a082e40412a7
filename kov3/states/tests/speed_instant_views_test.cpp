// SPDX-License-Identifier: GPL-3.0-or-later
// The fast evaluation of an instant against the geometry as literally chained:
// every bit of every view, at every instant of a month's sweep, in the order
// the sweep asks for them (its first instant twice); and the views the
// workers take for the flags, from the fitted Jupiter where it proves them:
// the flags of the chain, the views within their tolerance of the chain's,
// and bit for bit those of one argument store in the chain's order.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kov3/test_support/sweep_instants.hpp"

#include "kov3/states/instant_views.hpp"
#include "kov3/states/parallel_flag_source.hpp"
#include "kov3/states/satellite_geometry.hpp"
#include "kov3/sweep/event_rules.hpp"
#include "kov3/sweep/sweep_clock.hpp"
#include "kov3/test_support/chained_evaluation.hpp"

namespace vantrel {
namespace {

using testing::sweepInstants;

const std::string termDirectory = SPEED_TERM_FILE_DIR;

bool sameBits(const Vector3& a, const Vector3& b) {
    return std::bit_cast<uint64_t>(a.x) == std::bit_cast<uint64_t>(b.x) &&
           std::bit_cast<uint64_t>(a.y) == std::bit_cast<uint64_t>(b.y) &&
           std::bit_cast<uint64_t>(a.z) == std::bit_cast<uint64_t>(b.z);
}

// The flag views on one argument store and one set of fits, in the order the
// requests come: what the workers must give, bit for bit.
struct FlagViewChain {
    const TermStore& terms;
    ArgumentStore arguments{};
    PlanetFits fits{};
    int fitted = 0;

    InstantViews at(const CalendarDate& instant) {
        InstantViews views{};
        fitted += flagViews(terms, fits, arguments, instant, views) ? 1 : 0;
        return views;
    }
};

// The flag views against the chain's views: the same flags, each component
// within the tolerance.
void expectFlagViewsOfChain(const InstantViews& views, const InstantViews& chained,
                            const std::string& where) {
    SweepFlags flags{};
    SweepFlags chainedFlags{};
    flagsFromInstantViews(views, flags);
    flagsFromInstantViews(chained, chainedFlags);
    ASSERT_EQ(flags, chainedFlags) << where;
    for (int k = 0; k < satelliteCount; ++k) {
        for (const auto& [view, chainView] : {std::pair{views.earthViews[k], chained.earthViews[k]},
                                              std::pair{views.sunViews[k], chained.sunViews[k]}}) {
            ASSERT_LE(std::fabs(view.x - chainView.x), flagViewTolerance) << where;
            ASSERT_LE(std::fabs(view.y - chainView.y), flagViewTolerance) << where;
            ASSERT_LE(std::fabs(view.z - chainView.z), flagViewTolerance) << where;
        }
    }
}

TermStore loadedTerms() {
    GeometryState state{TermStore{}, ArgumentStore{}};
    loadSweepTerms(state, termDirectory);
    return std::move(state.terms);
}

// True when adding and subtracting Sigma_i left some l_i other than a fresh
// computation of the arguments gives: the case in which the Sun view and the
// later satellites read a drifted mean longitude.
bool meanLongitudeDrifted(ArgumentStore store) {
    ArgumentStore fresh;
    galileanArguments(fresh, store.lastInstant);
    for (int i = 1; i <= satelliteCount; ++i) {
        if (std::bit_cast<uint64_t>(fresh.meanLongitude(i)) !=
            std::bit_cast<uint64_t>(store.meanLongitude(i))) {
            return true;
        }
    }
    return false;
}

#ifdef SPEED_SHORT_SWEEPS
constexpr int sweptDays = 2;  // the sanitizer build: the reference is slow there
#else
constexpr int sweptDays = 31;
#endif

// March 2024, 31 days: the chained reference on one argument store for the
// whole sweep, the shared evaluation on one store, and the worker pipeline
// with one and with four workers, compared bit for bit. The month holds an
// instant (11 March 00:50 UT) at which satellite II's Sun view, reading the
// l2 that its Earth view's add-and-subtract of Sigma2 left one unit off,
// differs from the Earth view's coordinates: reusing them there shows here.
TEST(InstantViews, EveryViewOfAMonthMatchesTheChainBitForBit) {
    const std::vector<CalendarDate> instants = sweepInstants(3, 2024, sweptDays);
    const TermStore terms = loadedTerms();
    GeometryState chain{TermStore{}, ArgumentStore{}};
    ArgumentStore shared;
    FlagViewChain flagChain{terms};
    ViewPipeline oneWorker(terms, 1);
    ViewPipeline fourWorkers(terms, 4);

    int driftedInstants = 0;
    for (std::size_t n = 0; n < instants.size(); ++n) {
        const CalendarDate& instant = instants[n];
        InstantViews expected{};
        chainedViews(chain, termDirectory, instant, expected);
        InstantViews sharedViews{};
        instantViews(terms, shared, instant, sharedViews);
        driftedInstants += meanLongitudeDrifted(chain.arguments) ? 1 : 0;

        const InstantViews flagExpected = flagChain.at(instant);
        const std::string where =
            "instant " + std::to_string(n) + " (day " + std::to_string(instant.day) + ")";
        expectFlagViewsOfChain(flagExpected, expected, where);

        const std::pair<const InstantViews*, const InstantViews*> candidates[] = {
            {&sharedViews, &expected},
            {&oneWorker.views(instant), &flagExpected},
            {&fourWorkers.views(instant), &flagExpected}};
        for (const auto& [views, reference] : candidates) {
            for (int k = 0; k < satelliteCount; ++k) {
                ASSERT_TRUE(sameBits(views->earthViews[k], reference->earthViews[k]))
                    << "Earth view of satellite " << k + 1 << " at " << where;
                ASSERT_TRUE(sameBits(views->sunViews[k], reference->sunViews[k]))
                    << "Sun view of satellite " << k + 1 << " at " << where;
            }
        }
    }
    // The month must show the drift of l_i, or the comparison proves less
    // than it claims; and the fitted views must be the ones mostly given.
    EXPECT_GT(driftedInstants, 0);
    EXPECT_GT(flagChain.fitted, 0.95 * static_cast<double>(instants.size()));
}

// The instant `minutes` after the clock, carried minute by minute.
CalendarDate minutesAfter(SweepClock clock, int minutes) {
    for (int n = 0; n < minutes; ++n) {
        clock.minute += 1;
        normaliseClock(clock);
    }
    return clockToDate(clock);
}

bool sameViews(const InstantViews& a, const InstantViews& b) {
    for (int k = 0; k < satelliteCount; ++k) {
        if (!sameBits(a.earthViews[k], b.earthViews[k]) ||
            !sameBits(a.sunViews[k], b.sunViews[k])) {
            return false;
        }
    }
    return true;
}

// The first minute of the month at which an instant, evaluated twice from a
// fresh argument store, gives other views the second time (the second
// evaluation continues from the l_i the first one's add-and-subtract of
// Sigma_i left). Searched for, since which minutes do so depends on every bit
// of the theory's data; the shared evaluation keeps the search quick, and the
// test checks the minute found against the chain.
bool findRepeatDrift(const TermStore& terms, int month, int year, SweepClock& found) {
    SweepClock clock{year, month, 1, 0, 0};
    while (clock.month == month) {
        ArgumentStore arguments;
        InstantViews first{};
        InstantViews second{};
        instantViews(terms, arguments, clockToDate(clock), first);
        instantViews(terms, arguments, clockToDate(clock), second);
        if (!sameViews(first, second)) {
            found = clock;
            return true;
        }
        clock.minute += 1;
        normaliseClock(clock);
    }
    return false;
}

// Instants asked for again and out of the sweep's order give what the chain
// gives on one argument store in that order. The requests start at an
// instant whose second evaluation gives other views than the first: the
// sweep's first pass at its start instant must be computed so.
TEST(InstantViews, PipelineFollowsRepeatsAndAnyOrderOfRequests) {
    const TermStore terms = loadedTerms();
    SweepClock start;
    ASSERT_TRUE(findRepeatDrift(terms, 11, 1977, start))
        << "no minute of November 1977 shows the repeat's drift";
    // Minutes after the start: repeats, steps forward and back, 30 days on
    // and back by a minute, and a return to the start.
    const int offsets[] = {0, 0, 0, 1, 5, 5, 2, 43200, 43199, 43199, 0, 0, 1};
    std::vector<CalendarDate> requests;
    for (const int minutes : offsets) {
        requests.push_back(minutesAfter(start, minutes));
    }
    GeometryState chain{TermStore{}, ArgumentStore{}};
    FlagViewChain flagChain{terms};
    ViewPipeline pipeline(terms, 3);
    std::vector<InstantViews> chained;
    for (std::size_t n = 0; n < requests.size(); ++n) {
        InstantViews chainViews{};
        chainedViews(chain, termDirectory, requests[n], chainViews);
        chained.push_back(chainViews);
        const InstantViews expected = flagChain.at(requests[n]);
        expectFlagViewsOfChain(expected, chainViews, "request " + std::to_string(n));
        const InstantViews& views = pipeline.views(requests[n]);
        for (int k = 0; k < satelliteCount; ++k) {
            EXPECT_TRUE(sameBits(views.earthViews[k], expected.earthViews[k]))
                << "request " << n << ", satellite " << k + 1;
            EXPECT_TRUE(sameBits(views.sunViews[k], expected.sunViews[k]))
                << "request " << n << ", satellite " << k + 1;
        }
    }
    EXPECT_FALSE(sameViews(chained[0], chained[1]))
        << "the start no longer shows the repeat's drift";
}

// A satellite evaluated alone (satelliteFlagViews), against the chain from a
// fresh argument store at each minute, as the slices evaluate a minute: with
// the same planets its views lie within aloneViewTolerance of the chain's
// (they differ only where an earlier satellite left l_j drifted, which the
// months must show: December 9999 does on the 17th, at 11:54 UT, for
// satellite II), and where it claims its flags they are those of the chain's
// full views. The months reach the dialogue's first and last years, where
// the arguments are largest.
TEST(InstantViews, SatelliteAloneStaysWithinItsToleranceOfTheChain) {
    const TermStore terms = loadedTerms();
    PlanetFits fits;
    struct Month {
        int month;
        int year;
        int days;
    };
    const Month months[] = {
        {1, 0, sweptDays}, {3, 2024, sweptDays}, {7, 1990, sweptDays}, {12, 9999, 31}};
    std::array<int, satelliteCount> claimed{};
    std::array<int, satelliteCount> differing{};
    int instantCount = 0;
    for (const Month& m : months) {
        const std::vector<CalendarDate> instants = sweepInstants(m.month, m.year, m.days);
        for (std::size_t n = 2; n < instants.size(); ++n) {
            const CalendarDate& instant = instants[n];
            InstantBasis basis{};
            instantBasis(terms, fits, instant, basis);
            ArgumentStore samePlanetsStore;
            InstantViews samePlanets{};
            viewsFromPlanets(samePlanetsStore, basis.bounded.planets, samePlanets);
            ArgumentStore fullStore;
            InstantViews full{};
            instantViews(terms, fullStore, instant, full);
            SweepFlags fullFlags{};
            flagsFromInstantViews(full, fullFlags);
            instantCount += 1;
            for (int k = 0; k < satelliteCount; ++k) {
                Vector3 earthView{};
                Vector3 sunView{};
                const bool proved = satelliteFlagViews(basis, k + 1, earthView, sunView);
                const std::string where = std::to_string(m.year) + "-" + std::to_string(m.month) +
                                          " instant " + std::to_string(n) + ", satellite " +
                                          std::to_string(k + 1);
                for (const auto& [view, chainView] :
                     {std::pair{earthView, samePlanets.earthViews[k]},
                      std::pair{sunView, samePlanets.sunViews[k]}}) {
                    ASSERT_LE(std::fabs(view.x - chainView.x), aloneViewTolerance) << where;
                    ASSERT_LE(std::fabs(view.y - chainView.y), aloneViewTolerance) << where;
                    ASSERT_LE(std::fabs(view.z - chainView.z), aloneViewTolerance) << where;
                }
                differing[k] += sameBits(earthView, samePlanets.earthViews[k]) &&
                                        sameBits(sunView, samePlanets.sunViews[k])
                                    ? 0
                                    : 1;
                if (proved) {
                    claimed[k] += 1;
                    ASSERT_EQ(flagsFromViews(viewFromVector(earthView), viewFromVector(sunView)),
                              fullFlags[k])
                        << where;
                }
            }
        }
    }
    // Satellite I reads no drifted l_j: it is the chain's own, bit for bit.
    EXPECT_EQ(differing[0], 0);
    EXPECT_GT(differing[1] + differing[2] + differing[3], 0) << "no drifted l_j was read";
    for (int k = 0; k < satelliteCount; ++k) {
        EXPECT_GT(claimed[k], 0.95 * instantCount) << "satellite " << k + 1;
    }
}

}  // namespace
}  // namespace vantrel
