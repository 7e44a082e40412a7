// SPDX-License-Identifier: GPL-3.0-or-later
// The precise mode's fits of the library's positions: each fit against the
// library, and the products of months spread over the years of the moon files
// from the certified states against those of the library's positions at every
// evaluation (tables byte for byte, list seconds, contact changes). The tests
// skip where the Swiss Ephemeris files are absent.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ephem/body_constants.hpp"
#include "ephem/time_units.hpp"
#include "kov3/app/precise_mode.hpp"
#include "kov3/states/contact_scale.hpp"
#include "kov3/states/precise_flag_source.hpp"
#include "kov3/states/precise_jupiter_and_sun.hpp"
#include "kov3/sweep/contact_search.hpp"
#include "kov3/sweep/event_seconds.hpp"
#include "kov3/sweep/month_sweep.hpp"
#include "kov3/test_support/scratch_directory.hpp"
#include "kov3/test_support/test_files.hpp"
#include "kov3/test_support/virtual_console.hpp"
#include "precise_swept_table.hpp"
#include "reference/fitted_positions.hpp"
#include "reference/jupiter_pole.hpp"
#include "reference/light_time.hpp"
#include "reference/sky_projection.hpp"

#ifndef VANTREL_SWE_EPHE_DIR
#define VANTREL_SWE_EPHE_DIR "/usr/share/libswe/ephe"
#endif

namespace vantrel {
namespace {

using testing::firstDifferingLine;
using testing::readFile;

const std::string ephemerisPath = VANTREL_SWE_EPHE_DIR;

std::string missingEphemeris() {
    try {
        SwissEphemeris probe(ephemerisPath, PlanetFiles::Required);
    } catch (const ReferenceDataError& error) {
        return error.what();
    }
    return "";
}

constexpr std::array<ReferenceBody, 6> allBodies{ReferenceBody::Earth,    ReferenceBody::Jupiter,
                                                 ReferenceBody::Io,       ReferenceBody::Europa,
                                                 ReferenceBody::Ganymede, ReferenceBody::Callisto};

// Every fit used is within fitAcceptedKm of the library at instants
// that are neither nodes nor check points, 1800 to 2199; the first day of the
// planet file (before which positions are extrapolated) is the library's own.
TEST(FittedPositions, AgreeWithTheLibraryOrGiveItsOwnPositions) {
    if (const std::string missing = missingEphemeris(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const SwissEphemeris ephemeris(ephemerisPath, PlanetFiles::Required);
    const FittedPositions fits(ephemeris);
    int fitted = 0;
    for (double jd = planetFileFirstJD + 1.37; jd < 2524590.0; jd += 3041.93) {
        for (const ReferenceBody body : allBodies) {
            for (const double within : {0.0, 0.213, 0.5, 0.871, 0.9999}) {
                const double t = jd + within;
                const Vector3 a = fits.heliocentric(body, t);
                const Vector3 b = ephemeris.heliocentric(body, t);
                EXPECT_NEAR(a.x, b.x, fitAcceptedKm) << "JD(TT) " << t;
                EXPECT_NEAR(a.y, b.y, fitAcceptedKm) << "JD(TT) " << t;
                EXPECT_NEAR(a.z, b.z, fitAcceptedKm) << "JD(TT) " << t;
                fitted += fits.fitted(body, t) ? 1 : 0;
            }
        }
    }
    // The fits are used, not stood aside from.
    EXPECT_GT(fitted, 1300);
    for (const ReferenceBody body : allBodies) {
        const double firstDay = planetFileFirstJD + 0.2;
        EXPECT_FALSE(fits.fitted(body, firstDay));
        const Vector3 a = fits.heliocentric(body, firstDay);
        const Vector3 b = ephemeris.heliocentric(body, firstDay);
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z);
    }
}

// Every body's spans over a month and its light time pass their check, at
// each end of the moon files' years and between: the spans begin where the
// library's positions of Jupiter's system jump (fitSpansFromJD), so none of
// them holds a jump that would send its days to the library.
TEST(FittedPositions, EverySpanOfAMonthIsFitted) {
    if (const std::string missing = missingEphemeris(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const SwissEphemeris ephemeris(ephemerisPath, PlanetFiles::Required);
    const FittedPositions fits(ephemeris);
    // The first instants (JD of UT) of February 1800, March 2024 and November 2199.
    for (const double monthStart : {2378527.5, 2460370.5, 2524532.5}) {
        for (double t = monthStart - 0.1; t < monthStart + 31.0; t += 0.25) {
            for (const ReferenceBody body : allBodies) {
                EXPECT_TRUE(fits.fitted(body, t))
                    << "body " << static_cast<int>(body) << " JD(TT) " << t;
            }
        }
    }
}

// Fits shared between objects, each with its own ephemeris in its own thread
// (as a run's sources and a catalogue's workers share them), give each the
// positions of fits of its own, bit for bit, over spans some of them fit
// first and others find made.
TEST(FittedPositions, SharedFitsGiveEachUserTheSamePositions) {
    if (const std::string missing = missingEphemeris(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const auto positionsFrom = [](const std::shared_ptr<SharedFits>& store, double firstJD) {
        const SwissEphemeris ephemeris(ephemerisPath, PlanetFiles::Required);
        const FittedPositions fits(ephemeris, store);
        std::vector<Vector3> positions;
        for (double jd = firstJD; jd < firstJD + 40.0; jd += 0.37) {
            for (const ReferenceBody body : allBodies) {
                positions.push_back(fits.heliocentric(body, jd));
            }
        }
        return positions;
    };
    constexpr double march2024 = 2460370.5;
    const std::vector<Vector3> own = positionsFrom(nullptr, march2024);
    const auto shared = std::make_shared<SharedFits>();
    std::array<std::vector<Vector3>, 3> got;
    {
        std::vector<std::jthread> users;
        for (std::size_t i = 0; i < got.size(); ++i) {
            users.emplace_back([&, i] { got[i] = positionsFrom(shared, march2024); });
        }
    }
    got[0] = positionsFrom(shared, march2024);
    for (const std::vector<Vector3>& positions : got) {
        ASSERT_EQ(positions.size(), own.size());
        for (std::size_t k = 0; k < own.size(); ++k) {
            const Vector3& a = positions[k];
            const Vector3& b = own[k];
            ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << "position " << k;
        }
    }
}

// The library's satellites cross the sky plane of the Earth and of the Sun,
// relative to Jupiter's centre, below skySpeedBoundKmPerSecond (the quiet
// times of the precise states and the contact search rest on it), and not so
// far below it that the bound is loose for nothing: two days every 23 years
// or so from 1800 to 2199, each satellite's offset a minute apart every 10
// minutes, from the fits (within 10 m of the library: 3e-4 km/s over the
// minute).
TEST(SkySpeedBound, HoldsForTheLibrarysSatellitesAndIsTight) {
    if (const std::string missing = missingEphemeris(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const SwissEphemeris library(ephemerisPath, PlanetFiles::Required);
    const FittedPositions ephemeris(library);
    constexpr std::array<ReferenceBody, 4> satellites{
        ReferenceBody::Io, ReferenceBody::Europa, ReferenceBody::Ganymede, ReferenceBody::Callisto};
    const auto at = [&](ReferenceBody body) {
        return [&ephemeris, body](double t) { return ephemeris.heliocentric(body, t); };
    };
    // The satellite's offset on each viewer's sky plane, km.
    const auto offsets = [&](ReferenceBody body, double jdTT) {
        const Vector3 earth = ephemeris.heliocentric(ReferenceBody::Earth, jdTT);
        const RetardedPosition jupiter = retardedPosition(at(ReferenceBody::Jupiter), earth, jdTT);
        const RetardedPosition satellite = retardedPosition(at(body), earth, jdTT);
        const Vector3 pole = jupiterPole(jupiter.jdTT);
        const Vector3 toJupiter = jupiter.position - earth;
        const SkyOffset fromEarth =
            projectOnSky(skyFrame(toJupiter, pole), toJupiter, satellite.position - earth);
        const SkyOffset fromSun =
            projectOnSky(skyFrame(jupiter.position, pole), jupiter.position, satellite.position);
        return std::array<SkyOffset, 2>{fromEarth, fromSun};
    };
    constexpr double stepDays = 1.0 / static_cast<double>(minutesPerDay);
    for (std::size_t i = 0; i < satellites.size(); ++i) {
        double fastest = 0;
        for (double day = planetFileFirstJD + 10.0; day < 2524590.0; day += 8401.3) {
            for (double t = day; t < day + 2.0; t += 10.0 * stepDays) {
                const std::array<SkyOffset, 2> a = offsets(satellites[i], t);
                const std::array<SkyOffset, 2> b = offsets(satellites[i], t + stepDays);
                for (std::size_t v = 0; v < a.size(); ++v) {
                    const double km = std::hypot(b[v].x - a[v].x, b[v].y - a[v].y);
                    fastest = std::max(fastest, km / static_cast<double>(secondsPerMinute));
                }
            }
        }
        EXPECT_LT(fastest, skySpeedBoundKmPerSecond(i)) << "satellite " << i + 1;
        EXPECT_GT(fastest, 0.85 * skySpeedBoundKmPerSecond(i)) << "satellite " << i + 1;
    }
}

struct MonthProducts {
    std::string table;
    std::vector<SecondEvent> listed;
};

bool sameEvents(const std::vector<SecondEvent>& a, const std::vector<SecondEvent>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const SecondEvent& x, const SecondEvent& y) {
            return x.second == y.second && x.satellite == y.satellite && x.kind == y.kind;
        });
}

MonthProducts monthProducts(PreciseEvaluation evaluation, int month, int year,
                            const std::filesystem::path& file) {
    MonthProducts products;
    std::vector<SweptEvent> events;
    {
        PreciseFlagSource flags(ephemerisPath, evaluation);
        products.table = sweptTable(flags, month, year, file, &events);
    }
    PreciseSecondSource seconds(ephemerisPath, evaluation);
    products.listed = refineToSeconds(events, year, month, seconds);
    return products;
}

struct YearMonth {
    int year;
    int month;
};

// 24 months, two a year from 1800 to 2199 every 17 years or so, every calendar
// month twice; the first and the last month of the moon files among them.
std::vector<YearMonth> spreadMonths() {
    std::vector<YearMonth> months;
    for (int i = 0; i < 24; ++i) {
        const int year = i == 23 ? preciseLastYear : preciseFirstYear + i * 17;
        months.push_back({year, i == 23 ? 12 : i % 12 + 1});
    }
    return months;
}

class CertifiedMonth : public ::testing::TestWithParam<YearMonth> {};

TEST_P(CertifiedMonth, TableAndListEqualTheLibrarysOwn) {
    if (const std::string missing = missingEphemeris(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const YearMonth c = GetParam();
    ScratchDirectory work;
    const MonthProducts certified =
        monthProducts(PreciseEvaluation::Certified, c.month, c.year, work.path() / "fitted.KOV");
    const MonthProducts direct =
        monthProducts(PreciseEvaluation::Direct, c.month, c.year, work.path() / "direct.KOV");
    ASSERT_GT(direct.listed.size(), 100U);
    EXPECT_TRUE(certified.table == direct.table)
        << firstDifferingLine(certified.table, direct.table, "certified", "direct");
    EXPECT_TRUE(sameEvents(certified.listed, direct.listed));
}

INSTANTIATE_TEST_SUITE_P(OverFourCenturies, CertifiedMonth, ::testing::ValuesIn(spreadMonths()),
                         [](const ::testing::TestParamInfo<YearMonth>& m) {
                             return std::to_string(m.param.year) + "_" +
                                    std::to_string(m.param.month);
                         });

bool sameChanges(const std::vector<StateChange>& a, const std::vector<StateChange>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const StateChange& x, const StateChange& y) {
                          return x.second == y.second && x.satellite == y.satellite &&
                                 x.before == y.before && x.after == y.after;
                      });
}

SpanStates contactStates(PreciseEvaluation evaluation, YearMonth m, ContactChoice choice,
                         double sunKm) {
    PreciseSecondSource source(ephemerisPath, evaluation);
    SweepViews views{};
    SweepFlags flags{};
    source.viewsAtSecond(m.year, m.month, 0, views, flags);
    const long end = 10L * secondsPerDay;
    return searchSpanStates(source, m.year, m.month, 0, end, choice,
                            monthContactScale(source, sunKm));
}

// The contact search (the rare configurations, the lists under outer and
// inner) from the fitted views finds every change at the library's second,
// under each choice: ten days of three months, 2016 April with its near-miss
// double shadow transit among them.
TEST(CertifiedPreciseStates, ContactChangesEqualTheLibrarysOwn) {
    if (const std::string missing = missingEphemeris(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    for (const YearMonth m : {YearMonth{1802, 6}, YearMonth{2016, 4}, YearMonth{2188, 11}}) {
        double sunKm = 0;
        {
            const PreciseJupiterAndSun bodies(ephemerisPath);
            sunKm = jupiterSunKm(bodies, m.year, m.month);
        }
        for (const ContactChoice choice :
             {ContactChoice::Centre, ContactChoice::Outer, ContactChoice::Inner}) {
            const SpanStates certified =
                contactStates(PreciseEvaluation::Certified, m, choice, sunKm);
            const SpanStates direct = contactStates(PreciseEvaluation::Direct, m, choice, sunKm);
            const std::string shown = std::to_string(m.year) + "-" + std::to_string(m.month) + " " +
                                      std::string(contactChoiceName(choice));
            EXPECT_GT(direct.changes.size(), 30U) << shown;
            EXPECT_TRUE(certified.initial == direct.initial) << shown;
            EXPECT_TRUE(sameChanges(certified.changes, direct.changes)) << shown;
        }
    }
}

}  // namespace
}  // namespace vantrel
